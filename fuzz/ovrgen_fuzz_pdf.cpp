// Fuzz target: any bytes, taken as what `pdftotext -bbox-layout` writes for a PDF, must be read
// (LeerPalabrasBbox) and laid out (MaquetarBbox) without a crash or a sanitizer report. The
// console and the page both hand their words to this one reader and layout, so what it promises
// here is what the line rules can rely on for every PDF:
//
//   - the reader never gives a word with no text, or with text that is not valid UTF-8 or that
//     holds a control character (a line end, a form feed, a NUL, an escape), nor a coordinate or
//     a page size that is not finite;
//   - the prepared text is Windows-1252 (none of the five bytes it leaves undefined), with CR LF
//     line ends only: no LF without a CR before it, no CR without an LF after it, no form feed, no
//     NUL, no other control character, and it ends in CR LF when it holds anything;
//   - every line holds some text and then its margin number, one blank and 100000 plus the line's
//     number, counted from 1 (100001, 100002, ...);
//   - the characters written as "?" are counted, with the first few line numbers, in
//     increasing order, each a line of the text;
//   - every warning is one line beginning "ovrgen: warning: ";
//   - laying out the same bytes again gives the same text and the same warnings.
//
// A broken promise ends the run with abort(), so libFuzzer keeps the input. Built with
// OVRGEN_FUZZ_REPLAY defined it is a plain program that replays the files named on its command
// line through the same checks.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "documento_preparado.h"
#include "maquetacion_pdf.h"
#include "palabras_pdf.h"
#include "promesas.h"
#include "reproduccion.h"
#include "texto_windows1252.h"

namespace {

// Larger inputs teach the fuzzer nothing new and only slow it down; a page of a real guideline
// takes some 30 KB of -bbox-layout output.
constexpr std::size_t kMaxEntrada = 64 * 1024;

// The bytes that Windows-1252 leaves without a character.
bool EsIndefinido(unsigned char c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

bool TieneControl(std::string_view texto) {
    for (const char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

void RevisarPalabras(const std::vector<ovrgen::PaginaPdf>& paginas) {
    for (const ovrgen::PaginaPdf& pagina : paginas) {
        Exigir(std::isfinite(pagina.ancho) && std::isfinite(pagina.alto),
               "a page's size is finite");
        for (const ovrgen::PalabraPdf& palabra : pagina.palabras) {
            Exigir(!palabra.texto.empty(), "no word without text");
            Exigir(ovrgen::EsUtf8Valido(palabra.texto), "a word's text is valid UTF-8");
            Exigir(!TieneControl(palabra.texto), "no control character in a word");
            Exigir(std::isfinite(palabra.izquierda) && std::isfinite(palabra.arriba) &&
                       std::isfinite(palabra.derecha) && std::isfinite(palabra.abajo),
                   "a word's box is finite");
        }
    }
}

// The lines of the text without their CR LF; the text ends in CR LF, so nothing follows the last.
std::vector<std::string_view> Lineas(std::string_view t) {
    std::vector<std::string_view> lineas;
    for (std::size_t desde = 0; desde < t.size();) {
        const std::size_t fin = t.find("\r\n", desde);
        if (fin == std::string_view::npos) break;
        lineas.push_back(t.substr(desde, fin - desde));
        desde = fin + 2;
    }
    return lineas;
}

void RevisarTexto(const ovrgen::DocumentoPreparado& d) {
    const std::string_view t = d.texto;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const auto c = static_cast<unsigned char>(t[k]);
        Exigir(c != '\0', "no NUL");
        Exigir(c != '\f', "no form feed");
        if (c == '\n') Exigir(k > 0 && t[k - 1] == '\r', "no LF without a CR before it");
        if (c == '\r') Exigir(k + 1 < t.size() && t[k + 1] == '\n', "no CR alone");
        Exigir(c == '\r' || c == '\n' || (c >= 0x20 && c != 0x7F), "no other control character");
        Exigir(!EsIndefinido(c), "Windows-1252 bytes only");
    }
    Exigir(t.empty() || t.substr(t.size() - 2) == "\r\n", "the text ends in CR LF");

    const std::vector<std::string_view> lineas = Lineas(t);
    for (std::size_t k = 0; k < lineas.size(); ++k) {
        const std::string numero = " " + std::to_string(ovrgen::kBaseRenumerar + k + 1);
        const std::string_view linea = lineas[k];
        Exigir(linea.size() > numero.size() && linea.substr(linea.size() - numero.size()) == numero,
               "every line ends in its own margin number, counted from 100001");
        const char antes = linea[linea.size() - numero.size() - 1];
        Exigir(antes != ' ' && antes != '\t', "text, not a blank, before the margin number");
    }

    Exigir(d.sinEquivalente >= d.lineas.cuantas, "each line listed holds a '?'");
    const std::size_t listadas =
        std::min<std::size_t>(d.lineas.cuantas, std::size(d.lineas.primeras));
    for (std::size_t k = 0; k < listadas; ++k) {
        Exigir(d.lineas.primeras[k] >= 1 && d.lineas.primeras[k] <= lineas.size(),
               "line numbers within the text");
        Exigir(k == 0 || d.lineas.primeras[k] > d.lineas.primeras[k - 1],
               "line numbers in increasing order");
    }
}

void RevisarAvisos(const std::vector<std::string>& avisos) {
    constexpr std::string_view kPrincipio = "ovrgen: warning: ";
    for (const std::string& aviso : avisos)
        Exigir(aviso.compare(0, kPrincipio.size(), kPrincipio) == 0 && !TieneControl(aviso),
               "a warning is one line beginning \"ovrgen: warning: \"");
}

void Revisar(std::string_view bytes) {
    RevisarPalabras(ovrgen::LeerPalabrasBbox(bytes));
    const ovrgen::PdfMaquetado maquetado = ovrgen::MaquetarBbox(bytes);
    RevisarTexto(maquetado.documento);
    RevisarAvisos(maquetado.avisos);
    const ovrgen::PdfMaquetado otraVez = ovrgen::MaquetarBbox(bytes);
    Exigir(otraVez.documento.texto == maquetado.documento.texto &&
               otraVez.documento.sinEquivalente == maquetado.documento.sinEquivalente &&
               otraVez.documento.lineas.Texto() == maquetado.documento.lineas.Texto() &&
               otraVez.avisos == maquetado.avisos,
           "the same bytes give the same text and warnings");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    if (tamano > kMaxEntrada) return 0;
    Revisar(std::string_view(reinterpret_cast<const char*>(datos), tamano));
    return 0;
}

#ifdef OVRGEN_FUZZ_REPLAY
int main(int argc, char** argv) { return ReproducirArchivos(argc, argv, "every promise kept"); }
#endif
