// Fuzz target: any bytes, taken as a document to prepare (ovrgen --prepare), must be prepared
// without a crash or a sanitizer report, into a document that keeps the promises the line rules
// rely on:
//
//   - every line ends in CR LF: no LF without a CR before it, no CR without an LF after it;
//   - no form feed anywhere;
//   - no line begins or ends with a blank or a tab, and one blank at most stands before the digits
//     that end a line;
//   - the characters written as "?" are counted, with the first few line numbers, in
//     increasing order, each a line of the prepared document.
//
// Prepared again with the joining of wrapped elements (--join-wrapped), the same bytes give a
// document that keeps those promises too, and also:
//
//   - it has as many lines as without the joining, and the same count of "?";
//   - where each preparation made one pass, each line is the line without the joining, or empty
//     (a continuation), or the line of an element whose text it begins with (but for the hyphen
//     of a level tag cut in two) and goes on; and it differs from the document without the
//     joining when a line of that continues an element (lineas_partidas.h); the layout
//     (indentation, page breaks) may join more.
//
// With each combination of the options (--join-wrapped, --renumber), the prepared document keeps
// the promises above, every line with text ends in its own number with --renumber, and the
// prepared document prepared again with the same options comes back byte for byte.
//
// The same bytes, taken as the input of the conversion, also go through the warnings' checks
// (avisos.h), which must not crash either, and each of whose lines stays one short line.
//
// A broken promise ends the run with abort(), so libFuzzer keeps the input. Built with
// OVRGEN_FUZZ_REPLAY defined it is a plain program that replays the files named on its command
// line through the same checks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "conversion.h"
#include "conversion_de_prueba.h"
#include "diagnostico.h"
#include "lineas_partidas.h"
#include "preparar.h"
#include "promesas.h"
#include "reproduccion.h"

namespace {

// Larger inputs teach the fuzzer nothing new and only slow it down.
constexpr std::size_t kMaxEntrada = 64 * 1024;

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

// The lines of a prepared document, without their CR LF.
std::vector<std::string_view> Lineas(std::string_view t) {
    std::vector<std::string_view> lineas;
    for (std::size_t desde = 0;;) {
        const std::size_t fin = t.find("\r\n", desde);
        if (fin == std::string_view::npos) {
            lineas.push_back(t.substr(desde));
            return lineas;
        }
        lineas.push_back(t.substr(desde, fin - desde));
        desde = fin + 2;
    }
}

// The promises of every prepared document, joined or not.
void RevisarForma(const ovrgen::DocumentoPreparado& d) {
    const std::string_view t = d.texto;
    std::size_t lineas = 1;
    for (std::size_t k = 0; k < t.size(); ++k) {
        Exigir(t[k] != '\f', "no form feed");
        if (t[k] == '\n') Exigir(k > 0 && t[k - 1] == '\r', "no LF without a CR before it");
        if (t[k] == '\r') Exigir(k + 1 < t.size() && t[k + 1] == '\n', "no CR alone");
        const bool inicio = k == 0 || t[k - 1] == '\n';
        if (inicio) Exigir(!EsBlanco(t[k]), "no line begins with a blank or a tab");
        if (t[k] == '\n') ++lineas;
    }
    for (const std::string_view linea : Lineas(t)) {
        Exigir(linea.empty() || !EsBlanco(linea.back()), "no line ends with a blank or a tab");
        std::size_t cifras = linea.size();
        while (cifras > 0 && linea[cifras - 1] >= '0' && linea[cifras - 1] <= '9') --cifras;
        if (cifras == linea.size() || cifras == 0 || !EsBlanco(linea[cifras - 1])) continue;
        Exigir(linea[cifras - 1] == ' ' && cifras >= 2 && !EsBlanco(linea[cifras - 2]),
               "one blank at most before the margin number");
    }
    Exigir(d.sinEquivalente >= d.lineas.cuantas, "each line listed holds a '?'");
    const std::size_t listadas =
        std::min<std::size_t>(d.lineas.cuantas, std::size(d.lineas.primeras));
    for (std::size_t k = 0; k < listadas; ++k) {
        Exigir(d.lineas.primeras[k] >= 1 && d.lineas.primeras[k] <= lineas,
               "line numbers within the document");
        Exigir(k == 0 || d.lineas.primeras[k] > d.lineas.primeras[k - 1],
               "line numbers in increasing order");
    }
}

// Whether some line of the document continues an element (lineas_partidas.h).
bool HayPartidas(const std::vector<std::string_view>& lineas) {
    ovrgen::ElementosPartidos partidos;
    for (const std::string_view linea : lineas)
        if (partidos.Continua(ovrgen::LeerLinea(linea))) return true;
    return false;
}

void RevisarUnion(const ovrgen::DocumentoPreparado& d, const ovrgen::DocumentoPreparado& u) {
    RevisarForma(u);
    const std::vector<std::string_view> antes = Lineas(d.texto);
    const std::vector<std::string_view> despues = Lineas(u.texto);
    Exigir(antes.size() == despues.size(), "joining keeps the number of lines");
    // The lines that hold them may differ: a second reading (preparar.h) sees the joined lines.
    Exigir(u.sinEquivalente == d.sinEquivalente, "joining keeps the count of '?'");
    // A second pass, which either preparation may need (preparar.h), sees the other's lines
    // otherwise; the lines are compared where one pass made each.
    if (d.pasadas > 1 || u.pasadas > 1) return;
    for (std::size_t k = 0; k < antes.size() && k < despues.size(); ++k) {
        if (despues[k] == antes[k] || despues[k].empty()) continue;
        const ovrgen::Linea linea = ovrgen::LeerLinea(antes[k]);
        std::string_view texto = linea.Texto();
        // A level tag cut by a hyphen loses the hyphen when it is made whole.
        if (!texto.empty() && texto.back() == '-' && despues[k].substr(0, texto.size()) != texto)
            texto.remove_suffix(1);
        Exigir(linea.EsElemento() && despues[k].size() > texto.size() &&
                   despues[k].substr(0, texto.size()) == texto,
               "a changed line is an element's line that goes on");
    }
    // The layout (indentation, page breaks) may join more than the text alone shows, never less.
    Exigir(!HayPartidas(antes) || u.texto != d.texto, "changed when a line continues an element");
}

// --renumber: every line with text ends in a blank and 100000 and its line number.
void RevisarNumeros(const ovrgen::DocumentoPreparado& d) {
    const std::vector<std::string_view> lineas = Lineas(d.texto);
    for (std::size_t k = 0; k < lineas.size(); ++k) {
        if (lineas[k].empty()) continue;
        const std::string numero = " " + std::to_string(ovrgen::kBaseRenumerar + k + 1);
        Exigir(lineas[k].size() >= numero.size() &&
                   lineas[k].substr(lineas[k].size() - numero.size()) == numero,
               "every line with text ends in its own number");
    }
}

void Revisar(std::string_view bytes) {
    const ovrgen::DocumentoPreparado d = ovrgen::Preparar(bytes);
    RevisarForma(d);
    RevisarUnion(d, ovrgen::Preparar(bytes, ovrgen::OpcionesPreparar{true}));
    // Every option: the promises, and a prepared document prepared again comes back as it is.
    for (const bool renumerar : {false, true}) {
        std::string sinUnir;
        for (const bool unir : {false, true}) {
            const ovrgen::OpcionesPreparar opciones{unir, renumerar};
            const ovrgen::DocumentoPreparado p = ovrgen::Preparar(bytes, opciones);
            RevisarForma(p);
            if (renumerar) RevisarNumeros(p);
            Exigir(ovrgen::Preparar(p.texto, opciones).texto == p.texto,
                   "preparing a prepared document changes nothing");
            // The advice names --join-wrapped only where the joining changed something.
            if (!unir) sinUnir = p.texto;
            Exigir(!unir || p.unidas.cuantas > 0 || p.texto == sinUnir,
                   "a joining that joined nothing leaves the document as without it");
        }
    }
    ovrgen::Conversion conversion;
    ovrgen::LeerYRedistribuir(conversion, bytes);
    for (const std::string& linea : ovrgen::AvisosDe(conversion).lineas)
        Exigir(linea.size() <= 160 && linea.find('\n') == std::string::npos,
               "a warning is one line of at most 160 characters");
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
