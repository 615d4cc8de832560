#include "maquetacion_pdf.h"

#include <iterator>

#include "elementos_pdf.h"
#include "lineas_pdf.h"
#include "mobiliario_pdf.h"
#include "preparar.h"
#include "texto_windows1252.h"

namespace ovrgen {

namespace {

// The text of an element as the rules read it, in UTF-8: the form of its list marker, then its
// words. Outcomes are numbered from 1 in each unit, whatever the document's list counted: a list
// that runs on through the document reaches numbers whose digits the number rule would leave.
std::string TextoDeElemento(const ElementoPdf& elemento, std::size_t& resultado) {
    switch (elemento.tipo) {
        case TipoElemento::Topico:
            return "\xE2\x80\xA2 " + elemento.texto;
        case TipoElemento::Subtema:
            return "o " + elemento.texto;
        case TipoElemento::Resultado:
            return std::to_string(++resultado) + ". " + elemento.texto;
        case TipoElemento::Texto:
            break;
    }
    if (EsCabeceraDeUnidad(elemento.texto)) resultado = 0;
    return elemento.texto;
}

// The document's lines, one element a line (an element always holds a word, so the warnings count
// its lines as the elements), each ending in its margin number as --renumber gives it
// (kBaseRenumerar and the line's number, counted from 1), in UTF-8 with LF line ends.
std::string TextoUtf8(const std::vector<ElementoPdf>& elementos) {
    std::string texto;
    std::size_t resultado = 0;
    std::size_t numero = 0;
    for (const ElementoPdf& elemento : elementos) {
        texto += TextoDeElemento(elemento, resultado);
        texto += ' ';
        texto += std::to_string(kBaseRenumerar + ++numero);
        texto += '\n';
    }
    return texto;
}

}  // namespace

PdfMaquetado MaquetarPdf(const std::vector<PaginaPdf>& paginas) {
    std::vector<LineaPdf> lineas = LineasDePaginas(paginas);
    QuitarMobiliario(lineas, paginas);
    QuitarNumerosDeLinea(lineas, Bordes(lineas));
    const std::vector<ElementoPdf> elementos = Elementos(lineas, Bordes(lineas));
    PdfMaquetado maquetado;
    EscribirWindows1252(TextoUtf8(elementos), maquetado.documento);
    maquetado.avisos = AvisosDeElementos(elementos);
    return maquetado;
}

PdfMaquetado MaquetarBbox(std::string_view xhtml) { return MaquetarPdf(LeerPalabrasBbox(xhtml)); }

}  // namespace ovrgen
