// The promises of a fuzz target: a broken one names itself on standard error and ends the run
// with abort(), so that libFuzzer keeps the input and a replay fails.
#pragma once

#include <cstdio>
#include <cstdlib>

// OVRGEN_FUZZ_OBJETIVO, the name of the target, comes from fuzz/CMakeLists.txt.
inline void Exigir(bool cumple, const char* promesa) {
    if (cumple) return;
    std::fprintf(stderr, "%s: broken promise: %s\n", OVRGEN_FUZZ_OBJETIVO, promesa);
    std::abort();
}
