/*
 * Checks UTF-8 reading and writing, first each against fixed bytes, then one against the other.
 * LeerUtf8 must give the code and move the position past it, or give -1 and leave the position
 * where it was.
 */
#include "utf8.h"

#include <gtest/gtest.h>

namespace ovrgen {
namespace {

TEST(LeerUtf8, RefusesOverlongFormsSurrogatesAndCodesBeyondUnicode) {
    struct Caso {
        const char* bytes;
        std::int32_t codigo;
        std::size_t largo;
    };
    const Caso casos[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x80\xA2", 0x2022, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC0\xAF", -1, 0},          // overlong "/"
        {"\xE0\x80\xAF", -1, 0},      // overlong "/" again
        {"\xED\xA0\x80", -1, 0},      // a surrogate
        {"\xF4\x90\x80\x80", -1, 0},  // beyond U+10FFFF
        {"\xE2\x80", -1, 0},          // cut short
        {"\x95", -1, 0},              // a lone continuation byte
    };
    for (const Caso& c : casos) {
        // Starting from 0, the final position is also the number of bytes read, so a refused form
        // must leave it at 0.
        std::size_t pos = 0;
        EXPECT_EQ(LeerUtf8(c.bytes, pos), c.codigo) << c.bytes;
        EXPECT_EQ(pos, c.largo) << c.bytes;
    }
}

TEST(CodificarUtf8, WritesEachLengthAndRefusesWhatIsNoCharacter) {
    EXPECT_EQ(CodificarUtf8(U'A'), "A");
    EXPECT_EQ(CodificarUtf8(0xE9), "\xC3\xA9");
    EXPECT_EQ(CodificarUtf8(0x2022), "\xE2\x80\xA2");
    EXPECT_EQ(CodificarUtf8(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(CodificarUtf8(0xD800), "?");
    EXPECT_EQ(CodificarUtf8(0x110000), "?");
    // The codes on both sides of each change of length: 0x7F is the last of one byte and 0x80 the
    // first of two, up to 0x10FFFF, the last code there is.
    for (const char32_t codigo : {char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                                  char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        const std::string texto = CodificarUtf8(codigo);
        std::size_t pos = 0;
        EXPECT_EQ(LeerUtf8(texto, pos), static_cast<std::int32_t>(codigo));
        EXPECT_EQ(pos, texto.size());
    }
}

}  // namespace
}  // namespace ovrgen
