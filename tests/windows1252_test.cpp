#include "windows1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ovrgen {
namespace {

// The table of --utf8: each Windows-1252 byte becomes its character, and the five bytes that
// Windows-1252 leaves undefined the control character of their number, as a browser's
// TextDecoder("windows-1252") reads them.
TEST(Utf8DeWindows1252, GivesEachByteItsCharacter) {
    struct Caso {
        const char* windows1252;
        const char* utf8;
    };
    const Caso casos[] = {
        {"Plain, \"quoted\"\r\n", "Plain, \"quoted\"\r\n"},
        {"Caf\xE9 \xA0\xFF", "Caf\xC3\xA9 \xC2\xA0\xC3\xBF"},
        {"\x80\x93q\x94 \x95 \x96",
         "\xE2\x82\xAC\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\xA2 \xE2\x80\x93"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(Utf8DeWindows1252(c.windows1252), c.utf8) << c.utf8;
}

TEST(ByteWindows1252, IsTheWayBackOfCodigoWindows1252) {
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        const std::int32_t codigo = CodigoWindows1252(static_cast<unsigned char>(byte));
        if (codigo >= 0) {
            EXPECT_EQ(ByteWindows1252(static_cast<char32_t>(codigo)), byte) << byte;
        }
    }
    EXPECT_EQ(ByteWindows1252(0xE9), -1);
}

}  // namespace
}  // namespace ovrgen
