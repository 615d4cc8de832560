// Cost of the first-occurrence replacement that cleans every description.
#include <benchmark/benchmark.h>

#include <string>

#include "utilidades_texto.h"

namespace {

void BM_Reemplazar(benchmark::State& state) {
    const std::string texto = "Explain the use of big O notation. [Knowledge]";
    for (auto _ : state) {
        std::string resultado = ovrgen::Reemplazar(texto, " [Knowledge]", "");
        benchmark::DoNotOptimize(resultado);
    }
}
BENCHMARK(BM_Reemplazar);

}  // namespace
