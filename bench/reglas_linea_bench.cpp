// Cost of the line loop: every rule and the emission test on typical lines, and whole documents.
#include <benchmark/benchmark.h>

#include <string>

#include "bucle_lineas.h"
#include "conversion.h"
#include "conversion_de_prueba.h"

namespace {

constexpr const char* kLineas[] = {
    "SE/Software Design 107",
    "[8 Core-Tier1 hours; 3 Core-Tier2 hours] 108",
    "Topics: 109",
    "[Core-Tier1] 110",
    "\x95 System design principles: levels of abstraction, separation of concerns 111",
    "o Coupling and cohesion 113",
    "1. Articulate design principles including separation of concerns. [Knowledge] 120",
    "2. Discuss the importance of algorithms in the problem-solving process 121",
    "This draft groups the body of knowledge in Knowledge Areas. Each area is divided",
    "",
};

void BM_PasarLinea(benchmark::State& state) {
    const std::string linea = kLineas[state.range(0)];
    ovrgen::EstadoParser estado;
    ovrgen::PasarLinea(estado, "SE/Unit 1");
    ovrgen::PasarLinea(estado, "[3 Core-Tier1 hours] 100");
    for (auto _ : state) {
        ovrgen::PasarLinea(estado, linea);
        // Keep the state from growing a list of records across iterations.
        if (estado.ListaCSV.size() > 4096) estado.ListaCSV = ovrgen::ListaRegistros{};
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(linea.size() + 2));
}
BENCHMARK(BM_PasarLinea)->DenseRange(0, std::size(kLineas) - 1);

// The bundled sample repeated into a document of about 1 MB: the three phases of a Conversion, the
// table exported into a string, as one run does them minus the files.
void BM_ConvertirDocumento(benchmark::State& state) {
    const std::string muestra = ovrgen::LeerDelProyecto("sample/vx4417-strawman.txt");
    std::string documento;
    while (documento.size() < (std::size_t{1} << 20)) documento += muestra;
    for (auto _ : state) {
        ovrgen::Conversion conversion;
        ovrgen::LeerYRedistribuir(conversion, documento);
        std::string tabla = ovrgen::TablaExportada(conversion);
        benchmark::DoNotOptimize(tabla);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(documento.size()));
}
BENCHMARK(BM_ConvertirDocumento)->Unit(benchmark::kMillisecond);

}  // namespace
