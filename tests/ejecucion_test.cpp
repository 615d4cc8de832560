#include "ejecucion.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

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

TEST(NombreTabla, TheDocumentsNameWithCsvInPlaceOfItsExtension) {
    struct Caso {
        const char* documento;
        const char* tabla;
    };
    const Caso casos[] = {
        {"guideline.txt", "guideline.csv"},
        {"notes/guideline.txt", "notes/guideline.csv"},
        {"draft.v2.txt", "draft.v2.csv"},
        {"guideline", "guideline.csv"},
        {"notes.d/guideline", "notes.d/guideline.csv"},
        {"C:\\notes.d\\guideline", "C:\\notes.d\\guideline.csv"},
        {".hidden", ".hidden.csv"},
        {"dir/.hidden", "dir/.hidden.csv"},
        {"table.csv", "table.csv"},  // the run refuses it: the table would be the document
        {"ends.", "ends.csv"},
    };
    for (const Caso& c : casos) EXPECT_EQ(NombreTabla(c.documento), c.tabla) << c.documento;
}

}  // namespace
}  // namespace ovrgen
