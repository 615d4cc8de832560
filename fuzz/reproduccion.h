// The replay program of a fuzz target built without libFuzzer: each file named on the command
// line, and each file of each folder named there, goes through the target's checks, as libFuzzer
// would hand it over.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano);

// Runs every file of argv[1..] (a folder stands for its files, in name order) through the target
// named OVRGEN_FUZZ_OBJETIVO (set by fuzz/CMakeLists.txt); 2 when a file cannot be read. A broken
// promise aborts inside the target, so reaching the end means every input passed.
inline int ReproducirArchivos(int argc, char** argv, const char* final) {
    std::vector<std::filesystem::path> rutas;
    for (int k = 1; k < argc; ++k) {
        std::error_code error;
        if (!std::filesystem::is_directory(argv[k], error)) {
            rutas.emplace_back(argv[k]);
            continue;
        }
        std::vector<std::filesystem::path> carpeta;
        for (const auto& entrada : std::filesystem::directory_iterator(argv[k]))
            if (entrada.is_regular_file()) carpeta.push_back(entrada.path());
        std::sort(carpeta.begin(), carpeta.end());
        rutas.insert(rutas.end(), carpeta.begin(), carpeta.end());
    }
    for (const std::filesystem::path& ruta : rutas) {
        std::FILE* archivo = std::fopen(ruta.string().c_str(), "rb");
        if (archivo == nullptr) {
            std::fprintf(stderr, "%s: cannot read %s\n", OVRGEN_FUZZ_OBJETIVO,
                         ruta.string().c_str());
            return 2;
        }
        std::string datos;
        char tramo[65536];
        for (std::size_t leidos; (leidos = std::fread(tramo, 1, sizeof tramo, archivo)) > 0;)
            datos.append(tramo, leidos);
        std::fclose(archivo);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(datos.data()), datos.size());
    }
    std::printf("%s: %zu inputs replayed, %s\n", OVRGEN_FUZZ_OBJETIVO, rutas.size(), final);
    return 0;
}
