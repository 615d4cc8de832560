// The page's door to the converter: C functions over the one conversion entry point
// (conversion.h), the preparation (preparar.h), the layout of a PDF's words (maquetacion_pdf.h),
// the summary (resumen.h) and the comparison of two drafts (comparacion.h), called by the worker
// script (worker.js). The worker hands the document over in pieces, gets the table back piece by
// piece through ovrgen_tomar_tramo, and asks for everything the page shows: the warnings, the
// advice to prepare and its options as values, the first rows column by column, the summary
// figure by figure, the names of the downloads, the piece size and the page's limits. Each is
// computed in the library; this file only hands it over.
//
// Texts are handed over through ovrgen_texto() and ovrgen_texto_bytes(): the warnings, notes,
// sentences and file names in UTF-8 (the document's name is the page's, in UTF-8; what a warning
// quotes of the document is turned into UTF-8 with its controls escaped, TextoParaMensaje; the
// rest is ASCII), the table's fields and the areas' names in Windows-1252, as the table has them.
//
// Every call that may run out of memory returns a status: 0 done, 1 out of the memory the page
// gives the converter (bad_alloc, length_error), 2 any other failure, 3 a document larger than the
// page converts. After a status 1 or 2 the worker drops the whole module.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "avisos.h"
#include "cambios_csv.h"
#include "clase_documento.h"
#include "comparacion.h"
#include "conversion.h"
#include "csv.h"
#include "diagnostico.h"
#include "frases_pdf.h"
#include "maquetacion_pdf.h"
#include "mensajes.h"
#include "nombres_archivo.h"
#include "preparar.h"
#include "resumen.h"
#include "resumen_cambios.h"

namespace {

using ovrgen::Conversion;

// The worker writes each piece of the document here before ovrgen_agregar, and the document's
// name before ovrgen_empezar: it reads the document as the browser streams it and cuts the
// stream's chunks into pieces of this size, so that a piece is copied once into the module.
constexpr std::size_t kTramo = std::size_t{256} << 10;

// The largest document the page converts, in bytes: the converter holds the document's rows in its
// memory, 1.33 to 1.40 times the document at its peak (ejecucion.cpp), within kMemoria with room
// to spare. The program has no such limit.
constexpr double kLimiteDocumento = 100e6;

// The most memory the module may grow to, in bytes: the link option -sMAXIMUM_MEMORY of
// web/CMakeLists.txt, from the same CMake variable.
constexpr double kMemoria = OVRGEN_MEMORIA_MAXIMA;

char tramo[kTramo];
std::unique_ptr<Conversion> conversion;
ovrgen::Avisos avisos;  // the findings about the document, from ovrgen_avisos
ovrgen::Resumen resumen;
std::string documento;  // a whole document for the preparation, then the prepared one
std::string texto;      // the last text asked for
// The last PDF laid out (ovrgen_maquetar_pdf), its text given over to the conversion: what its
// warnings need.
ovrgen::PdfMaquetado maquetado;

// The earlier draft's conversion, set aside (ovrgen_apartar) while the new draft is converted in
// `conversion`, and what comparing the two found (ovrgen_comparar).
std::unique_ptr<Conversion> anterior;
ovrgen::Comparacion comparacion;
ovrgen::ResumenCambios resumenCambios;

// The advice's round of the last document (ovrgen_una_vuelta): its prepared document and that
// document's conversion, which the Prepare button then shows without preparing or converting again;
// and the options the advice named, for a document too large for the round.
ovrgen::Vuelta vuelta;
ovrgen::OpcionesPreparar aconsejadas;

enum Estado : int { kHecho = 0, kSinMemoria = 1, kFallo = 2, kDemasiadoGrande = 3, kSinTexto = 4 };

template <typename Paso>
int Intentar(Paso paso) {
    try {
        paso();
        return kHecho;
    } catch (const std::bad_alloc&) {
        return kSinMemoria;
    } catch (const std::length_error&) {
        return kSinMemoria;
    } catch (...) {
        return kFallo;
    }
}

template <typename Texto>
int Dar(Texto dar) {
    return Intentar([&dar] { texto.assign(dar()); });
}

std::string Unir(const std::vector<std::string>& lineas) {
    std::string unidas;
    for (const std::string& linea : lineas) {
        if (!unidas.empty()) unidas += '\n';
        unidas += linea;
    }
    return unidas;
}

// The figures of a row of the summary: the area (0 to ovrgen_resumen_areas() - 1) or, after the
// last, the total.
const ovrgen::CifrasArea& Cifras(int area) {
    const auto k = static_cast<std::size_t>(area);
    return k < resumen.areas.size() ? resumen.areas[k] : resumen.total;
}

// The figures of a row of the summary of changes: the area (0 to ovrgen_cambios_areas() - 1) or,
// after the last, the total.
const ovrgen::CifrasCambios& CifrasDeCambios(int area) {
    const auto k = static_cast<std::size_t>(area);
    return k < resumenCambios.areas.size() ? resumenCambios.areas[k] : resumenCambios.total;
}

}  // namespace

// The worker's receiver of a piece of the table (worker.js): copies the bytes out of the module.
EM_JS(void, ovrgen_tomar_tramo, (const char* datos, std::size_t bytes),
      { Module["tomarTramo"](HEAPU8.slice(datos, datos + bytes)); });

extern "C" {

EMSCRIPTEN_KEEPALIVE char* ovrgen_tramo() { return tramo; }
EMSCRIPTEN_KEEPALIVE std::size_t ovrgen_tramo_bytes() { return kTramo; }
EMSCRIPTEN_KEEPALIVE double ovrgen_limite_documento() { return kLimiteDocumento; }
EMSCRIPTEN_KEEPALIVE double ovrgen_memoria_maxima() { return kMemoria; }

// A new conversion of a document of `bytes` bytes whose name is the `nombre` bytes of UTF-8 at
// ovrgen_tramo(); kDemasiadoGrande when it is larger than ovrgen_limite_documento().
EMSCRIPTEN_KEEPALIVE int ovrgen_empezar(double bytes, std::size_t nombre) {
    if (bytes > kLimiteDocumento) return kDemasiadoGrande;
    return Intentar([bytes, nombre] {
        conversion.reset();
        vuelta = ovrgen::Vuelta();
        conversion.reset(new Conversion(std::string(tramo, std::min(nombre, kTramo))));
        conversion->Reservar(static_cast<std::size_t>(bytes));
    });
}

// The names of the page's downloads (nombres_archivo.h) for a document whose name is the `nombre`
// bytes of UTF-8 at ovrgen_tramo(), in ovrgen_texto(): its table (with `preparado` 1, the table of
// its prepared document), and its prepared document.
EMSCRIPTEN_KEEPALIVE int ovrgen_nombre_tabla(std::size_t nombre, int preparado) {
    return Dar([nombre, preparado] {
        const std::string elegido(tramo, std::min(nombre, kTramo));
        return ovrgen::NombreTablaDescarga(preparado == 1 ? ovrgen::NombrePreparado(elegido)
                                                          : elegido);
    });
}
EMSCRIPTEN_KEEPALIVE int ovrgen_nombre_preparado(std::size_t nombre) {
    return Dar(
        [nombre] { return ovrgen::NombrePreparado(std::string(tramo, std::min(nombre, kTramo))); });
}

// Whether the document whose first `bytes` bytes stand at ovrgen_tramo() is a PDF file (1 or 0),
// as the document's class tells it (clase_documento.h): the page then reads its text with PDF.js.
EMSCRIPTEN_KEEPALIVE int ovrgen_es_pdf(std::size_t bytes) {
    const std::string_view inicio(tramo, std::min(bytes, kTramo));
    return ovrgen::ClaseDe(inicio) == ovrgen::ClaseDocumento::Pdf ? 1 : 0;
}

// The sentence about the PDF whose text the page could not read (frases_pdf.h), in ovrgen_texto():
// `clase` a FalloPdf (0 locked with a password, 1 damaged, 2 otherwise, 3 no text on any page), the
// PDF's name the first `nombre` bytes of UTF-8 at ovrgen_tramo() and PDF.js's words, for the
// otherwise, the `detalle` bytes after them. The console says the same of the same PDF.
EMSCRIPTEN_KEEPALIVE int ovrgen_frase_pdf(int clase, std::size_t nombre, std::size_t detalle) {
    return Dar([clase, nombre, detalle] {
        const std::string_view datos(tramo, kTramo);
        const std::string_view elegido = datos.substr(0, std::min(nombre, kTramo));
        const std::string_view palabras = datos.substr(elegido.size(), detalle);
        return ovrgen::FraseFalloPdf(static_cast<ovrgen::FalloPdf>(clase), elegido,
                                     ovrgen::DichoPor("PDF.js", palabras), ovrgen::Destino::Pagina);
    });
}

// The name of the words that the page reads from the PDF whose name is the `nombre` bytes of UTF-8
// at ovrgen_tramo(), in ovrgen_texto(): the PDF's table name with ".html" for ".csv", as
// `pdftotext -bbox-layout` names what it writes (`guideline.pdf` gives `guideline.html`).
EMSCRIPTEN_KEEPALIVE int ovrgen_nombre_palabras(std::size_t nombre) {
    return Dar([nombre] {
        std::string tabla = ovrgen::NombreTabla(std::string(tramo, std::min(nombre, kTramo)));
        return tabla.replace(tabla.size() - 3, 3, "html");  // NombreTabla ends in ".csv"
    });
}

// The next `bytes` bytes of the document, written at ovrgen_tramo().
EMSCRIPTEN_KEEPALIVE int ovrgen_agregar(std::size_t bytes) {
    return Intentar(
        [bytes] { conversion->Agregar(std::string_view(tramo, std::min(bytes, kTramo))); });
}

// The end of the document: the last line, then the redistribution.
EMSCRIPTEN_KEEPALIVE int ovrgen_terminar() {
    return Intentar([] {
        conversion->TerminarLectura();
        conversion->Redistribuir();
    });
}

// The table, piece by piece, to ovrgen_tomar_tramo.
EMSCRIPTEN_KEEPALIVE int ovrgen_exportar() {
    return Intentar([] {
        conversion->Exportar([](std::string_view trozo) {
            ovrgen_tomar_tramo(trozo.data(), trozo.size());
            return true;
        });
    });
}

// Why the document gives no table that `ovrgen FILE` would write (MotivoSinTabla), in
// ovrgen_texto(), or nothing; the program's own document always gives its table, as `ovrgen` does.
EMSCRIPTEN_KEEPALIVE int ovrgen_sin_tabla() {
    return Dar([] {
        const std::string& nombre = conversion->NombreDocumento();
        return nombre == ovrgen::kArchivoEntrada ? std::string()
                                                 : ovrgen::MotivoSinTabla(*conversion, nombre);
    });
}

// The table's rows besides the header line, the copies included.
EMSCRIPTEN_KEEPALIVE double ovrgen_filas() {
    return static_cast<double>(conversion->Lista().size());
}

// The warning lines, one a line, in ovrgen_texto(); then whether they advise preparing (1 or 0),
// and the names of the options it takes, for the page's label ("--join-wrapped --renumber ").
EMSCRIPTEN_KEEPALIVE int ovrgen_avisos() {
    return Dar([] {
        avisos = ovrgen::AvisosDe(*conversion);
        aconsejadas = avisos.opciones;
        return Unir(avisos.lineas);
    });
}
// The diagnosis with the advice's one round (diagnostico.h) on the whole document, which the
// worker has written at ovrgen_documento_datos() (when it is no larger than
// ovrgen_limite_una_vuelta()): the advice then names every option the document needs, as the
// program's does. The warning lines, one a line, in ovrgen_texto() again.
EMSCRIPTEN_KEEPALIVE int ovrgen_una_vuelta() {
    return Dar([] {
        avisos = ovrgen::Diagnosticar(*conversion, documento, &vuelta);
        aconsejadas = avisos.opciones;
        return Unir(avisos.lineas);
    });
}
EMSCRIPTEN_KEEPALIVE double ovrgen_limite_una_vuelta() {
    return static_cast<double>(ovrgen::kMayorUnaVuelta);
}
EMSCRIPTEN_KEEPALIVE int ovrgen_aconsejar_preparar() { return avisos.aconsejarPreparar ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int ovrgen_opciones() {
    return Dar([] { return ovrgen::NombresDeOpciones(avisos.opciones); });
}

// The table's columns: their number, the name of column `columna` and its text in row `fila`
// (counted from 0 after the header line) in ovrgen_texto().
EMSCRIPTEN_KEEPALIVE int ovrgen_columnas() {
    return static_cast<int>(std::size(ovrgen::kColumnasCSV));
}
EMSCRIPTEN_KEEPALIVE int ovrgen_columna(int columna) {
    return Dar([columna] { return ovrgen::kColumnasCSV[static_cast<std::size_t>(columna)]; });
}
EMSCRIPTEN_KEEPALIVE int ovrgen_campo(double fila, int columna) {
    return Dar([fila, columna] {
        return ovrgen::CampoCSV(conversion->Lista()[static_cast<std::size_t>(fila)],
                                static_cast<std::size_t>(columna));
    });
}

// The summary of the document's own rows (resumen.h): its areas and level columns, the code and
// name of level `nivel` and the name of area `area` (the total after the last area) in
// ovrgen_texto(), and a figure of an area: `cifra` 0 units, 1 topics, 2 sub-items, 3 Core-Tier1
// hours, 4 Core-Tier2 hours, 5 and on the outcomes at each level in turn.
EMSCRIPTEN_KEEPALIVE int ovrgen_resumir() {
    return Intentar(
        [] { resumen = ovrgen::Resumir(conversion->Lista(), conversion->FilasPropias()); });
}
EMSCRIPTEN_KEEPALIVE int ovrgen_resumen_areas() { return static_cast<int>(resumen.areas.size()); }
EMSCRIPTEN_KEEPALIVE int ovrgen_resumen_niveles() {
    return static_cast<int>(resumen.niveles.size());
}
EMSCRIPTEN_KEEPALIVE int ovrgen_resumen_nivel(int nivel) {
    return Dar([nivel] { return resumen.niveles[static_cast<std::size_t>(nivel)]; });
}
EMSCRIPTEN_KEEPALIVE int ovrgen_resumen_nombre_nivel(int nivel) {
    return Dar(
        [nivel] { return ovrgen::NombreNivel(resumen.niveles[static_cast<std::size_t>(nivel)]); });
}
EMSCRIPTEN_KEEPALIVE int ovrgen_resumen_area(int area) {
    return Dar([area] { return Cifras(area).area; });
}
EMSCRIPTEN_KEEPALIVE double ovrgen_resumen_cifra(int area, int cifra) {
    const ovrgen::CifrasArea& c = Cifras(area);
    const std::uint64_t cifras[] = {c.unidades, c.topicos, c.subtemas, c.tier1, c.tier2};
    const auto k = static_cast<std::size_t>(cifra);
    if (k < std::size(cifras)) return static_cast<double>(cifras[k]);
    return static_cast<double>(c.resultados[k - std::size(cifras)]);
}

// The conversion set aside as the earlier draft of a comparison, and `conversion` free for the
// new draft's; whatever an earlier comparison found is dropped.
EMSCRIPTEN_KEEPALIVE void ovrgen_apartar() {
    anterior = std::move(conversion);
    comparacion = ovrgen::Comparacion();
    resumenCambios = ovrgen::ResumenCambios();
}

// The warning lines of a draft's conversion, one a line, in ovrgen_texto(), as `ovrgen --compare`
// writes them under the draft's name: with `pdf` 1 those of the PDF that ovrgen_maquetar_pdf laid
// out (AvisosDePdf); otherwise the diagnosis with the advice's round on the draft's whole bytes,
// which the worker has written at ovrgen_documento_datos() (nothing there makes no round, as for
// a draft larger than ovrgen_limite_una_vuelta()), then the line of the advice to prepare. The
// advice that ovrgen_avisos keeps for the Prepare button stays that of the document shown.
EMSCRIPTEN_KEEPALIVE int ovrgen_avisos_borrador(int pdf) {
    return Dar([pdf] {
        if (pdf == 1) return Unir(ovrgen::AvisosDePdf(maquetado, *conversion).lineas);
        ovrgen::Avisos propios = ovrgen::Diagnosticar(*conversion, documento);
        // As `ovrgen --compare` advises a draft: the preparation alone.
        std::string consejo = ovrgen::LineaConsejo(propios, conversion->NombreDocumento(), false);
        if (!consejo.empty()) propios.lineas.push_back(std::move(consejo));
        return Unir(propios.lineas);
    });
}

// Why a draft's conversion gives nothing to compare (MotivoSinTabla: no row, binary data), in
// ovrgen_texto(), or nothing. Unlike the table of ovrgen_sin_tabla, the program's own document
// has no exception: `ovrgen --compare` reads every draft as a named document.
EMSCRIPTEN_KEEPALIVE int ovrgen_sin_borrador() {
    return Dar([] { return ovrgen::MotivoSinTabla(*conversion, conversion->NombreDocumento()); });
}

// The earlier draft set aside against the conversion in hand, the new draft (comparacion.h), and
// the summary of what changed (resumen_cambios.h).
EMSCRIPTEN_KEEPALIVE int ovrgen_comparar() {
    return Intentar([] {
        if (!anterior || !conversion) throw std::logic_error("two drafts are needed");
        const ovrgen::ListaRegistros& viejo = anterior->Lista();
        const ovrgen::ListaRegistros& nuevo = conversion->Lista();
        comparacion =
            ovrgen::Comparar(viejo, anterior->FilasPropias(), nuevo, conversion->FilasPropias());
        resumenCambios = ovrgen::ResumirCambios(comparacion, viejo, anterior->FilasPropias(), nuevo,
                                                conversion->FilasPropias());
    });
}

// The change table's name for a new draft whose name is the `nombre` bytes of UTF-8 at
// ovrgen_tramo() (with `preparado` 1, for its prepared document), in ovrgen_texto().
EMSCRIPTEN_KEEPALIVE int ovrgen_nombre_cambios(std::size_t nombre, int preparado) {
    return Dar([nombre, preparado] {
        const std::string elegido(tramo, std::min(nombre, kTramo));
        return ovrgen::NombreCambios(preparado == 1 ? ovrgen::NombrePreparado(elegido) : elegido);
    });
}

// The change table, piece by piece, to ovrgen_tomar_tramo.
EMSCRIPTEN_KEEPALIVE int ovrgen_exportar_cambios() {
    return Intentar([] {
        ovrgen::EscribirCambios(comparacion, anterior->Lista(), conversion->Lista(),
                                [](std::string_view trozo) {
                                    ovrgen_tomar_tramo(trozo.data(), trozo.size());
                                    return true;
                                });
    });
}

// The change table's rows, its columns, the name of column `columna` and the text of that column
// in row `fila` (from 0 after the header line) in ovrgen_texto().
EMSCRIPTEN_KEEPALIVE double ovrgen_cambios() {
    return static_cast<double>(comparacion.cambios.size());
}
EMSCRIPTEN_KEEPALIVE int ovrgen_columnas_cambios() {
    return static_cast<int>(std::size(ovrgen::kColumnasCambios));
}
EMSCRIPTEN_KEEPALIVE int ovrgen_columna_cambios(int columna) {
    return Dar([columna] { return ovrgen::kColumnasCambios[static_cast<std::size_t>(columna)]; });
}
EMSCRIPTEN_KEEPALIVE int ovrgen_campo_cambio(double fila, int columna) {
    return Dar([fila, columna] {
        return ovrgen::CampoCambio(comparacion.cambios[static_cast<std::size_t>(fila)],
                                   anterior->Lista(), conversion->Lista(),
                                   static_cast<std::size_t>(columna));
    });
}

// The summary of changes: whether anything changed (1 or 0), the sentence that says nothing did
// (without its line end) in ovrgen_texto(), its areas, the name of area `area` (the total after
// the last) in ovrgen_texto(), and a figure of an area: `cifra` 0 to 2 the units added, removed
// and renamed, 3 and 4 the Core-Tier1 hours before and after, 5 and 6 the Core-Tier2 hours, 7 to
// 11 the topics added, removed, reworded, moved and with a changed level, 12 to 16 the outcomes.
EMSCRIPTEN_KEEPALIVE int ovrgen_hay_cambios() { return resumenCambios.hayCambios ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int ovrgen_sin_cambios() {
    return Dar([] {
        std::string frase(ovrgen::kSinCambios);
        if (!frase.empty() && frase.back() == '\n') frase.pop_back();
        return frase;
    });
}
EMSCRIPTEN_KEEPALIVE int ovrgen_cambios_areas() {
    return static_cast<int>(resumenCambios.areas.size());
}
EMSCRIPTEN_KEEPALIVE int ovrgen_cambios_area(int area) {
    return Dar([area] { return CifrasDeCambios(area).area; });
}
EMSCRIPTEN_KEEPALIVE int ovrgen_cambios_cifras() {
    return static_cast<int>(std::size(ovrgen::kColumnasResumenCambios));
}
EMSCRIPTEN_KEEPALIVE double ovrgen_cambios_cifra(int area, int cifra) {
    return static_cast<double>(
        ovrgen::CifraDeCambios(CifrasDeCambios(area), static_cast<std::size_t>(cifra)));
}

// The conversions' memory given back, the earlier draft's and the comparison's with it.
EMSCRIPTEN_KEEPALIVE void ovrgen_soltar() {
    conversion.reset();
    anterior.reset();
    comparacion = ovrgen::Comparacion();
    resumenCambios = ovrgen::ResumenCambios();
    avisos = ovrgen::Avisos();
    resumen = ovrgen::Resumen();
    maquetado = ovrgen::PdfMaquetado();
}

// Room for a whole document of `bytes` bytes to prepare, at ovrgen_documento_datos();
// kDemasiadoGrande when it is larger than ovrgen_limite_documento().
EMSCRIPTEN_KEEPALIVE int ovrgen_documento(double bytes) {
    if (bytes > kLimiteDocumento) return kDemasiadoGrande;
    return Intentar([bytes] { documento.resize(static_cast<std::size_t>(bytes)); });
}

// The document prepared as the last advice says. After a round, its prepared document and its
// conversion are taken as they are (the result is 1: the conversion is ready, and the worker reads
// nothing into it); otherwise the document at ovrgen_documento_datos() is prepared with the
// advice's options (the result is 0). The prepared document then stands at ovrgen_documento_datos()
// with ovrgen_documento_bytes() bytes, and the note about characters written as "?" (or nothing),
// without its line end, in ovrgen_texto(). A failure is kFallo's negative and so on.
EMSCRIPTEN_KEEPALIVE int ovrgen_preparar() {
    const bool hecha = vuelta.conversion != nullptr;
    const int estado = Intentar([hecha] {
        ovrgen::DocumentoPreparado preparado =
            hecha ? std::move(vuelta.preparado) : ovrgen::Preparar(documento, aconsejadas);
        if (hecha) conversion = std::move(vuelta.conversion);
        documento = std::move(preparado.texto);
        texto = ovrgen::LineaSinEquivalente(preparado);
        if (!texto.empty() && texto.back() == '\n') texto.pop_back();
    });
    vuelta = ovrgen::Vuelta();
    if (estado != kHecho) return -estado;
    return hecha ? 1 : 0;
}

// Lays out the words of a PDF that the worker has written at ovrgen_documento_datos(), in the form
// of `pdftotext -bbox-layout` (web/palabras_pdf.js writes PDF.js's words so), with the layout that
// `ovrgen FILE.pdf` runs on pdftotext's (MaquetarBbox): the console and the page get the same text
// from the same words. The prepared text then stands at ovrgen_documento_datos() with
// ovrgen_documento_bytes() bytes, and the note about characters written as "?" (or nothing),
// without its line end, in ovrgen_texto(); the layout's warnings wait for ovrgen_avisos_pdf. A PDF
// without any word (a scanned one) gives kSinTexto, as `ovrgen FILE.pdf` refuses it.
EMSCRIPTEN_KEEPALIVE int ovrgen_maquetar_pdf() {
    bool conPalabras = true;
    const int estado = Intentar([&conPalabras] {
        const std::vector<ovrgen::PaginaPdf> paginas = ovrgen::LeerPalabrasBbox(documento);
        conPalabras = ovrgen::ConPalabras(paginas);
        maquetado = ovrgen::MaquetarPdf(paginas);
        std::string().swap(documento);
        texto = ovrgen::LineaSinEquivalente(maquetado.documento);
        if (!texto.empty() && texto.back() == '\n') texto.pop_back();
        documento = std::move(maquetado.documento.texto);
    });
    return estado == kHecho && !conPalabras ? kSinTexto : estado;
}

// ovrgen_avisos for the conversion of a PDF's text that ovrgen_maquetar_pdf laid out: the lines
// that `ovrgen FILE.pdf` writes on standard error after saying what it read, as AvisosDePdf gives
// them to both.
EMSCRIPTEN_KEEPALIVE int ovrgen_avisos_pdf() {
    return Dar([] {
        avisos = ovrgen::AvisosDePdf(maquetado, *conversion);
        return Unir(avisos.lineas);
    });
}

EMSCRIPTEN_KEEPALIVE char* ovrgen_documento_datos() { return documento.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t ovrgen_documento_bytes() { return documento.size(); }
EMSCRIPTEN_KEEPALIVE void ovrgen_soltar_documento() { std::string().swap(documento); }

EMSCRIPTEN_KEEPALIVE const char* ovrgen_texto() { return texto.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t ovrgen_texto_bytes() { return texto.size(); }

}  // extern "C"
