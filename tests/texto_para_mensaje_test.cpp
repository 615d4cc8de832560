// Text from outside the program in a message: UTF-8, every control shown as an escape.
#include "texto_para_mensaje.h"

#include <gtest/gtest.h>

#include <string>

#include "utf8.h"
#include "windows1252.h"

namespace ovrgen {
namespace {

// Each byte is taken on its own as Windows-1252, so 0x93 becomes the three bytes E2 80 9C. An
// escape is a backslash, an x and two uppercase hex digits. A backslash already in the text is not
// doubled, so a typed "\x1B" and an escaped ESC byte look the same in the message.
TEST(TextoParaMensaje, DecodesWindows1252AndEscapesEveryControl) {
    struct Caso {
        std::string bytes;
        std::string texto;
    };
    // The NUL case gives its length, 4, because a string built from the bare literal would end
    // before the zero byte.
    const Caso casos[] = {
        {"Explain coupling", "Explain coupling"},
        {"\x93quoted\x94 caf\xE9 \x95 \x80 5\xA0kg \xFF",
         "\xE2\x80\x9Cquoted\xE2\x80\x9D caf\xC3\xA9 "
         "\xE2\x80\xA2 \xE2\x82\xAC 5\xC2\xA0kg \xC3\xBF"},
        {"\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {"tab\there\r\nline", "tab\\x09here\\x0D\\x0Aline"},
        {std::string("nul\0", 4), "nul\\x00"},
        {"del\x7F", "del\\x7F"},
        {"\x81\x8D\x8F\x90\x9D", "\\x81\\x8D\\x8F\\x90\\x9D"},
        {"C:\\x1B stays", "C:\\x1B stays"},
        {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(TextoParaMensaje(c.bytes), c.texto) << c.bytes;
}

// Whatever a document holds, the message holds printable UTF-8 only.
TEST(TextoParaMensaje, EveryByteGivesPrintableUtf8) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string texto = TextoParaMensaje(byte);
        EXPECT_TRUE(EsUtf8Imprimible(texto)) << b;
        // Four bytes that begin with "\x" can only be an escape, since a Windows-1252 character
        // takes at most three bytes in UTF-8: 0x80 gives E2 82 AC, while 0x81, which has no
        // character, gives "\x81".
        EXPECT_EQ(texto.size() == 4 && texto.substr(0, 2) == "\\x",
                  CodigoWindows1252(static_cast<unsigned char>(b)) < 0 || b < 0x20 || b == 0x7F)
            << b;
    }
}

// Bytes that form no whole valid sequence are escaped one by one. C2 9B is valid UTF-8 but encodes
// the control U+009B, so both its bytes are escaped; C2 A0, just past that range, stays.
TEST(Utf8ParaMensaje, KeepsCharactersAndEscapesControlsAndWhatIsNoUtf8) {
    struct Caso {
        std::string bytes;
        std::string texto;
        // Whether the input, before any escaping, is already printable UTF-8.
        bool imprimible;
    };
    // The literal after \x9B is split because a hex escape would also take in the digits 31.
    const Caso casos[] = {
        {"Syntax Error: Couldn't read xref table", "Syntax Error: Couldn't read xref table", true},
        {"caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D \xF0\x9F\x98\x80", true},
        {"caf\xE9", "caf\\xE9", false},
        {"\x1B[31mred", "\\x1B[31mred", false},
        {"c1 \xC2\x9B"
         "31m",
         "c1 \\xC2\\x9B31m", false},
        {"\xC2\xA0nbsp", "\xC2\xA0nbsp", true},
        {"cut \xE2\x80", "cut \\xE2\\x80", false},
        {"overlong \xC0\xAF", "overlong \\xC0\\xAF", false},
        {"line\nend", "line\\x0Aend", false},
        {"", "", true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Utf8ParaMensaje(c.bytes), c.texto) << c.bytes;
        EXPECT_EQ(EsUtf8Imprimible(c.bytes), c.imprimible) << c.bytes;
        EXPECT_TRUE(EsUtf8Imprimible(Utf8ParaMensaje(c.bytes))) << c.bytes;
    }
}

// A name is UTF-8 on POSIX; on Windows its bytes are the code page's, and only controls are
// escaped.
TEST(NombreParaMensaje, EscapesWhatTheSystemsNamesCannotShow) {
    struct Caso {
        std::string nombre;
        std::string posix;
        std::string windows;
    };
    const Caso casos[] = {
        {"notes/guide 2024.pdf", "notes/guide 2024.pdf", "notes/guide 2024.pdf"},
        {"caf\xC3\xA9.pdf", "caf\xC3\xA9.pdf", "caf\xC3\xA9.pdf"},
        {"caf\xE9.pdf", "caf\\xE9.pdf", "caf\xE9.pdf"},
        {"a\x1B]0;x\x07.pdf", "a\\x1B]0;x\\x07.pdf", "a\\x1B]0;x\\x07.pdf"},
        {"del\x7F\n.pdf", "del\\x7F\\x0A.pdf", "del\\x7F\\x0A.pdf"},
    };
    // The flag picks the rule, so both systems' rules are tested on either one. A lone E9 is
    // broken UTF-8 for POSIX but stays as it is for Windows.
    for (const Caso& c : casos) {
        EXPECT_EQ(NombreParaMensaje(c.nombre, false), c.posix) << c.nombre;
        EXPECT_EQ(NombreParaMensaje(c.nombre, true), c.windows) << c.nombre;
    }
}

}  // namespace
}  // namespace ovrgen
