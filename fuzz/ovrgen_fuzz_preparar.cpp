// Fuzz target: any bytes, taken as a document to prepare (ovrgen --prepare), must be prepared
// without a crash or a sanitizer report, into a document that keeps the promises the line rules
// rely on:
//
//   - every line ends in CR LF: no LF without a CR before it, no CR without an LF after it;
//   - no form feed anywhere;
//   - no line begins with a blank or a tab;
//   - the characters written as "?" are counted, with at most kLineasMostradas line numbers, in
//     increasing order, each a line of the prepared document.
//
// The same bytes, taken as the input of the conversion, also go through the warnings' checks
// (avisos.h), which must not crash either, and each of whose lines stays one short line.
//
// A broken promise ends the run with abort(), so libFuzzer keeps the input. Built with
// OVRGEN_FUZZ_REPLAY defined it is a plain program that replays the files named on its command
// line through the same checks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "conversion.h"
#include "preparar.h"
#include "reproduccion.h"

namespace {

// Larger inputs teach the fuzzer nothing new and only slow it down.
constexpr std::size_t kMaxEntrada = 64 * 1024;

void Exigir(bool cumple, const char* promesa) {
    if (cumple) return;
    std::fprintf(stderr, "ovrgen_fuzz_preparar: broken promise: %s\n", promesa);
    std::abort();
}

void Revisar(std::string_view bytes) {
    const ovrgen::DocumentoPreparado d = ovrgen::Preparar(bytes);
    const std::string_view t = d.texto;
    std::size_t lineas = 1;
    for (std::size_t k = 0; k < t.size(); ++k) {
        Exigir(t[k] != '\f', "no form feed");
        if (t[k] == '\n') Exigir(k > 0 && t[k - 1] == '\r', "no LF without a CR before it");
        if (t[k] == '\r') Exigir(k + 1 < t.size() && t[k + 1] == '\n', "no CR alone");
        const bool inicio = k == 0 || t[k - 1] == '\n';
        if (inicio) Exigir(t[k] != ' ' && t[k] != '\t', "no line begins with a blank or a tab");
        if (t[k] == '\n') ++lineas;
    }
    Exigir(d.lineas.size() <= ovrgen::kLineasMostradas, "a few line numbers only");
    Exigir(d.sinEquivalente >= d.lineas.size(), "each line listed holds a '?'");
    for (std::size_t k = 0; k < d.lineas.size(); ++k) {
        Exigir(d.lineas[k] >= 1 && d.lineas[k] <= lineas, "line numbers within the document");
        Exigir(k == 0 || d.lineas[k] > d.lineas[k - 1], "line numbers in increasing order");
    }
    Exigir(d.sinEquivalente > 0 || !d.masLineas, "more lines only when there are some");
    ovrgen::Conversion conversion;
    conversion.Agregar(bytes);
    conversion.TerminarLectura();
    conversion.Redistribuir();
    for (const std::string& linea : conversion.AvisosDelDocumento().lineas)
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
int main(int argc, char** argv) {
    return ReproducirArchivos(argc, argv, "ovrgen_fuzz_preparar", "every promise kept");
}
#endif
