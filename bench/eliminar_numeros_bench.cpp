// Cost of the number stripping, the hot spot of the line rules: up to four calls per line.
#include <benchmark/benchmark.h>

#include <string>

#include "eliminar_numeros.h"

namespace {

struct Linea {
    const char* texto;
    std::int32_t base;
};

// Typical descriptions: with margin and list numbers, with numbers outside the window, without
// any digit.
constexpr Linea kLineas[] = {
    {"\x95 System design principles: levels of abstraction, separation of concerns 412", 410},
    {"1. Explain the use of big O notation in the analysis of algorithms. [Knowledge] 231", 1},
    {"Explain the use of big O notation in the analysis of algorithms. [Knowledge] 231", 212},
    {"130 4. Write a program (2 pages) that uses 3 loops. 131", 120},
    {"o Coupling and cohesion, without any digit in the text at all", 118},
};

void BM_EliminarNumeros(benchmark::State& state) {
    const Linea& linea = kLineas[state.range(0)];
    const std::string texto = linea.texto;
    for (auto _ : state) {
        std::string resultado = ovrgen::EliminarNumeros(texto, linea.base);
        benchmark::DoNotOptimize(resultado);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(texto.size()));
}
BENCHMARK(BM_EliminarNumeros)->DenseRange(0, 4);

}  // namespace
