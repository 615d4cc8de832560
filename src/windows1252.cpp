/*
 * Maps bytes to code points and back through one table, scanned in order, that holds just the
 * bytes from 0x80 to 0x9F that have a character. Utf8DeWindows1252 takes each byte from 0x80 up
 * through CodigoWindows1252 and then CodificarUtf8.
 */
#include "windows1252.h"

#include "utf8.h"

namespace ovrgen {

namespace {

// Windows-1252's characters between 0x80 and 0x9F, where Latin-1 has control codes.
struct Especial {
    char32_t codigo;
    char byte;
};

constexpr Especial kEspeciales[] = {
    {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'}, {0x2026, '\x85'},
    {0x2020, '\x86'}, {0x2021, '\x87'}, {0x02C6, '\x88'}, {0x2030, '\x89'}, {0x0160, '\x8A'},
    {0x2039, '\x8B'}, {0x0152, '\x8C'}, {0x017D, '\x8E'}, {0x2018, '\x91'}, {0x2019, '\x92'},
    {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2022, '\x95'}, {0x2013, '\x96'}, {0x2014, '\x97'},
    {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9A'}, {0x203A, '\x9B'}, {0x0153, '\x9C'},
    {0x017E, '\x9E'}, {0x0178, '\x9F'},
};

}  // namespace

std::int32_t CodigoWindows1252(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) return byte;  // ASCII, and Latin-1 from 0xA0 on
    // Where char is signed, '\x80' is -128, so the cast is needed for the comparison to match.
    for (const Especial& e : kEspeciales)
        if (static_cast<unsigned char>(e.byte) == byte) return static_cast<std::int32_t>(e.codigo);
    return -1;
}

int ByteWindows1252(char32_t codigo) {
    // ASCII and Latin-1 codes also end in -1, so that result alone does not mean Windows-1252
    // lacks the character.
    for (const Especial& e : kEspeciales)
        if (e.codigo == codigo) return static_cast<unsigned char>(e.byte);
    return -1;
}

std::string Utf8DeWindows1252(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
            continue;
        }
        const std::int32_t codigo = CodigoWindows1252(byte);
        // 0x81 gives -1 and is written as U+0081, C2 81; 0x95 gives 0x2022, E2 80 A2.
        utf8 += CodificarUtf8(codigo < 0 ? char32_t{byte} : static_cast<char32_t>(codigo));
    }
    return utf8;
}

}  // namespace ovrgen
