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
        std::size_t pos = 0;
        EXPECT_EQ(LeerUtf8(c.bytes, pos), c.codigo) << c.bytes;
        EXPECT_EQ(pos, c.largo) << c.bytes;
    }
}

}  // namespace
}  // namespace ovrgen
