#include "ejecucion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "conversion.h"
#include "conversion_de_prueba.h"

namespace ovrgen {
namespace {

// Whatever escapes a phase makes it a failed phase, so that the run ends with that phase's message
// and status 1 instead of an abort.
TEST(FaseCumplida, AnyExceptionIsAFailedPhase) {
    EXPECT_TRUE(FaseCumplida([] { return true; }));
    EXPECT_FALSE(FaseCumplida([] { return false; }));
    EXPECT_FALSE(FaseCumplida([]() -> bool { throw std::bad_alloc(); }));
    EXPECT_FALSE(FaseCumplida([]() -> bool { throw std::length_error("record list over 4 GiB"); }));
    EXPECT_FALSE(FaseCumplida([]() -> bool { throw std::runtime_error("any"); }));
    EXPECT_FALSE(FaseCumplida([]() -> bool { throw 1; }));
}

// A full disk may refuse the first piece of the table or a later one; both are failures that give
// the system's cause. The table is handed on in pieces of a quarter megabyte, so the large table
// fails inside the export and the small one at its only write. /dev/full refuses every write with
// "no space".
TEST(EscribirTabla, ReportsAWriteThatFailsEarlyOrLate) {
    char plantilla[] = "/tmp/ovrgen-export-XXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    const std::string carpeta = plantilla;
    const std::string tabla = carpeta + "/OvrGen.csv";
    ASSERT_EQ(symlink("/dev/full", tabla.c_str()), 0);

    Conversion pequena;
    LeerYRedistribuir(pequena,
                      "SE/Unit 1\r\n[2 Core-Tier1 hours] 2\r\nTopics: 3\r\n\x95 A topic 4\r\n");
    // The base number lies far from the topics' numbers, so that no topic loses its own.
    std::string documento = "SE/Long Unit 1\r\n[2 Core-Tier1 hours] 900000\r\nTopics: 3\r\n";
    for (int k = 0; k < 20000; ++k)
        documento += "\x95 Topic " + std::to_string(k) + " of a unit with many topics\r\n";
    Conversion grande;
    LeerYRedistribuir(grande, documento);
    ASSERT_GT(TablaExportada(grande).size(), std::size_t{3} << 18)
        << "the table must come in several pieces";
    const std::error_code sinEspacio = std::make_error_code(std::errc::no_space_on_device);
    EXPECT_EQ(EscribirTabla(pequena, tabla), sinEspacio);
    EXPECT_EQ(EscribirTabla(grande, tabla), sinEspacio);

    unlink(tabla.c_str());
    rmdir(carpeta.c_str());
}

}  // namespace
}  // namespace ovrgen
