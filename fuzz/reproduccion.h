// The replay program of a fuzz target built without libFuzzer: each file named on the command
// line goes through the target's checks, as libFuzzer would hand it over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano);

// Runs every file of argv[1..] through the target; 2 when a file cannot be read. A broken
// promise aborts inside the target, so reaching the end means every input passed.
inline int ReproducirArchivos(int argc, char** argv, const char* programa, const char* final) {
    int revisados = 0;
    for (int k = 1; k < argc; ++k) {
        std::FILE* archivo = std::fopen(argv[k], "rb");
        if (archivo == nullptr) {
            std::fprintf(stderr, "%s: cannot read %s\n", programa, argv[k]);
            return 2;
        }
        std::string datos;
        char tramo[65536];
        for (std::size_t leidos; (leidos = std::fread(tramo, 1, sizeof tramo, archivo)) > 0;)
            datos.append(tramo, leidos);
        std::fclose(archivo);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(datos.data()), datos.size());
        ++revisados;
    }
    std::printf("%s: %d inputs replayed, %s\n", programa, revisados, final);
    return 0;
}
