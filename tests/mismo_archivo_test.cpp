// MismoArchivo knows a file by what it is, not by its name: the same file through another path, a
// hard link or a symbolic link is the same; a copy is not, and neither are two streams on a
// terminal or /dev/null. The program's refusal is tried on the real program by the end-to-end
// cases prepare_self_overwrite and prepare_self_append.
#include "mismo_archivo.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace ovrgen {
namespace {

struct Cierre {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Flujo = std::unique_ptr<std::FILE, Cierre>;

Flujo Abrir(const std::filesystem::path& ruta, const char* modo) {
    Flujo f(std::fopen(ruta.string().c_str(), modo));
    EXPECT_TRUE(f) << ruta;
    return f;
}

TEST(MismoArchivo, TheSameFileByAnyPathAndNothingElse) {
    char plantilla[] = "/tmp/ovrgen-mismo-XXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    const std::filesystem::path carpeta = plantilla;
    const std::filesystem::path doc = carpeta / "doc.txt";
    std::fclose(std::fopen(doc.string().c_str(), "wb"));
    std::filesystem::copy_file(doc, carpeta / "copia.txt");
    std::filesystem::create_hard_link(doc, carpeta / "enlace.txt");
    std::filesystem::create_symlink(doc, carpeta / "simbolico.txt");
    std::filesystem::create_directory(carpeta / "sub");

    const Flujo leido = Abrir(doc, "rb");
    struct Caso {
        std::filesystem::path ruta;
        const char* modo;
        bool mismo;
    };
    const Caso casos[] = {
        {doc, "ab", true},
        {carpeta / "sub" / ".." / "doc.txt", "wb", true},  // emptied, as the shell does
        {carpeta / "enlace.txt", "rb", true},
        {carpeta / "simbolico.txt", "rb", true},
        {carpeta / "copia.txt", "rb", false},
        {carpeta / "sub", "rb", false},
        {"/dev/null", "wb", false},
    };
    for (const Caso& c : casos) {
        const Flujo otro = Abrir(c.ruta, c.modo);
        if (!otro) continue;
        EXPECT_EQ(MismoArchivo(leido.get(), otro.get()), c.mismo) << c.ruta;
        EXPECT_EQ(MismoArchivo(otro.get(), leido.get()), c.mismo) << c.ruta;
    }
    // Two streams on one device that is no regular file may be shared without harm, as a
    // terminal is by standard input and output.
    const Flujo nulo = Abrir("/dev/null", "rb");
    const Flujo nulo2 = Abrir("/dev/null", "wb");
    EXPECT_FALSE(MismoArchivo(nulo.get(), nulo2.get()));
    std::filesystem::remove_all(carpeta);
}

}  // namespace
}  // namespace ovrgen
