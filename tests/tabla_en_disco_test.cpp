// TablaNueva in a folder of its own: the table is replaced only by Terminar, a table left
// unfinished leaves the earlier one and no temporary file, and a replaced table keeps its
// permission bits. Links, FIFOs, full disks and signals are tried on the real program by
// tests/failures.
#include "tabla_en_disco.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "conversion_de_prueba.h"
#include "mensajes.h"

namespace ovrgen {
namespace {

// A fresh folder that is the working directory while the test runs.
class CarpetaTemporal {
public:
    CarpetaTemporal() {
        char plantilla[] = "/tmp/ovrgen-tabla-XXXXXX";
        ruta_ = mkdtemp(plantilla);
        anterior_ = std::filesystem::current_path();
        std::filesystem::current_path(ruta_);
    }
    ~CarpetaTemporal() {
        std::filesystem::current_path(anterior_);
        std::filesystem::remove_all(ruta_);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    std::vector<std::string> Archivos() const {
        std::vector<std::string> nombres;
        for (const auto& entrada : std::filesystem::directory_iterator(ruta_))
            nombres.push_back(entrada.path().filename().string());
        return nombres;
    }

private:
    std::filesystem::path ruta_;
    std::filesystem::path anterior_;
};

void Escribir(const std::string& nombre, const std::string& datos) {
    std::ofstream(nombre, std::ios::binary) << datos;
}

TEST(TablaNueva, ReplacesTheTableOnlyWhenFinished) {
    CarpetaTemporal carpeta;
    Escribir("OvrGen.csv", "earlier");
    chmod("OvrGen.csv", 0640);
    {
        TablaNueva tabla(kArchivoSalida);
        ASSERT_TRUE(tabla.Abrir());
        ASSERT_TRUE(tabla.Escribir("new "));
        ASSERT_TRUE(tabla.Escribir("table"));
        EXPECT_EQ(LeerArchivo("OvrGen.csv"), "earlier");  // written beside it until Terminar
        ASSERT_TRUE(tabla.Terminar());
    }
    EXPECT_EQ(LeerArchivo("OvrGen.csv"), "new table");
    EXPECT_EQ(carpeta.Archivos(), std::vector<std::string>{"OvrGen.csv"});
    struct stat datos {};
    ASSERT_EQ(stat("OvrGen.csv", &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0640u);
}

TEST(TablaNueva, LeftUnfinishedKeepsTheEarlierTableAndNoTemporaryFile) {
    CarpetaTemporal carpeta;
    Escribir("OvrGen.csv", "earlier");
    {
        TablaNueva tabla(kArchivoSalida);
        ASSERT_TRUE(tabla.Abrir());
        ASSERT_TRUE(tabla.Escribir("half a tab"));
        EXPECT_EQ(carpeta.Archivos().size(), 2u);
    }
    EXPECT_EQ(LeerArchivo("OvrGen.csv"), "earlier");
    EXPECT_EQ(carpeta.Archivos(), std::vector<std::string>{"OvrGen.csv"});
}

TEST(TablaNueva, CreatesTheTableWhenThereIsNone) {
    CarpetaTemporal carpeta;
    TablaNueva tabla(kArchivoSalida);
    ASSERT_TRUE(tabla.Abrir());
    ASSERT_TRUE(tabla.Escribir("first"));
    ASSERT_TRUE(tabla.Terminar());
    EXPECT_EQ(LeerArchivo("OvrGen.csv"), "first");
}

// A table that cannot be made says why, in the system's cause: the run prints its message.
TEST(TablaNueva, ATableThatCannotBeMadeGivesTheCause) {
    CarpetaTemporal carpeta;
    std::filesystem::create_directory("folder.csv");
    Escribir("file.txt", "a file");
    struct Caso {
        const char* ruta;
        std::errc causa;
    };
    const Caso casos[] = {
        {"folder.csv", std::errc::is_a_directory},
        {"missing/OvrGen.csv", std::errc::no_such_file_or_directory},
        {"file.txt/x.csv", std::errc::not_a_directory},
        {"folder.csv/missing/x.csv", std::errc::no_such_file_or_directory},
    };
    for (const Caso& c : casos) {
        TablaNueva tabla(c.ruta);
        EXPECT_FALSE(tabla.Abrir()) << c.ruta;
        EXPECT_EQ(tabla.Causa(), std::make_error_code(c.causa)) << c.ruta;
    }
    std::vector<std::string> archivos = carpeta.Archivos();
    std::sort(archivos.begin(), archivos.end());
    EXPECT_EQ(archivos, (std::vector<std::string>{"file.txt", "folder.csv"}));
}

}  // namespace
}  // namespace ovrgen
