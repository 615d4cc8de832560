#include "mensajes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ovrgen {
namespace {

// Each message names the file it is about, and the Windows code makes its wide name from the same
// literal as the narrow one.
TEST(Mensajes, EachMessageNamesItsFile) {
    EXPECT_NE(kErrorEntrada.find(kArchivoEntrada), std::string_view::npos);
    EXPECT_NE(kErrorSalida.find(kArchivoSalida), std::string_view::npos);
    const std::wstring ancho = L"" OVRGEN_ARCHIVO_SALIDA;
    EXPECT_EQ(ancho, std::wstring(L"OvrGen.csv"));
    EXPECT_EQ(std::string(kArchivoSalida), "OvrGen.csv");
}

}  // namespace
}  // namespace ovrgen
