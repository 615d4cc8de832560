// The text of --prepare: every encoding written in Windows-1252 with CR LF line ends, and what the
// writing learns of each line for the page layout. The bytes written for each character and line
// end are tested through Preparar too (preparar_test.cpp).
#include "texto_windows1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clase_documento.h"
#include "preparar.h"
#include "windows1252.h"

namespace ovrgen {
namespace {

// The bytes of `texto` in UTF-16, in either order, with or without the byte-order mark.
std::string Utf16(const std::u16string& texto, bool bigEndian, bool marca) {
    std::string bytes;
    if (marca) bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : texto) {
        const char alto = static_cast<char>(u >> 8);
        const char bajo = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? alto : bajo;
        bytes += bigEndian ? bajo : alto;
    }
    return bytes;
}

// One document in every encoding it may come in gives the same text, and the same facts of its
// lines.
TEST(EscribirWindows1252, EveryEncodingGivesTheSameTextAndLines) {
    const std::u16string utf16 =
        u"QR/Queue Routines Draft      12\n\f  \u2022\tCaf\u00e9 routines   13\n";
    struct Caso {
        const char* como;
        std::string bytes;
    };
    const Caso casos[] = {
        {"UTF-8", "QR/Queue Routines Draft      12\n\f  \xE2\x80\xA2\tCaf\xC3\xA9 routines   13\n"},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBFQR/Queue Routines Draft      12\r\n\f  \xE2\x80\xA2\tCaf\xC3\xA9 routines   "
         "13\r\n"},
        {"UTF-16 little-endian with its mark", Utf16(utf16, false, true)},
        {"UTF-16 big-endian with its mark", Utf16(utf16, true, true)},
        {"UTF-16 little-endian without a mark", Utf16(utf16, false, false)},
        {"UTF-16 big-endian without a mark", Utf16(utf16, true, false)},
        {"Windows-1252, CRs alone",
         "QR/Queue Routines Draft      12\r\f  \x95\tCaf\xE9 routines   13\r"},
    };
    for (const Caso& c : casos) {
        DocumentoPreparado d;
        const std::vector<Renglon> renglones = EscribirWindows1252(c.bytes, d);
        EXPECT_EQ(d.texto, "QR/Queue Routines Draft 12\r\n\x95\tCaf\xE9 routines 13\r\n") << c.como;
        EXPECT_EQ(d.sinEquivalente, 0u) << c.como;
        ASSERT_EQ(renglones.size(), 3u) << c.como;
        EXPECT_EQ(renglones[0].sangria, 0u) << c.como;
        EXPECT_FALSE(renglones[0].salto) << c.como;
        EXPECT_EQ(renglones[0].vineta, std::string_view::npos) << c.como;
        EXPECT_EQ(renglones[1].sangria, 2u) << c.como;
        EXPECT_TRUE(renglones[1].salto) << c.como;
        EXPECT_EQ(renglones[1].vineta, 0u) << c.como;
        EXPECT_FALSE(renglones[1].interior) << c.como;
        EXPECT_EQ(renglones[1].glifo, U'\u2022') << c.como;
        EXPECT_EQ(renglones[2].vineta, std::string_view::npos) << c.como;
    }
}

// Where a line's bullet stands and which it is: only the first bullet at the start of the text, or
// after a short line number in the left margin, counts, and an inner bullet anywhere else has no
// Windows-1252 form.
TEST(EscribirWindows1252, TellsWhereEachLinesBulletStandsAndWhichItIs) {
    constexpr std::size_t kNinguna = std::string_view::npos;
    struct Caso {
        const char* como;
        std::string bytes;
        std::string texto;
        std::size_t sangria;
        bool salto;
        std::size_t vineta;
        bool interior;
        char32_t glifo;
    };
    const Caso casos[] = {
        {"the example of the header", "\f  \xE2\x80\xA2 Topic      12\n", "\x95 Topic 12\r\n", 2,
         true, 0, false, U'\u2022'},
        {"Symbol's bullet, tabs before it", "\t\t\xEF\x82\xB7 Topic", "\x95 Topic", 2, false, 0,
         false, U'\uF0B7'},
        {"the bullet byte of Windows-1252", " \x95 Topic\xE9", "\x95 Topic\xE9", 1, false, 0, false,
         U'\u2022'},
        {"an en dash of Windows-1252 is an inner bullet", "\x96 Sub\xE9", "\x96 Sub\xE9", 0, false,
         0, true, U'\u2013'},
        {"a white bullet is an inner one", "    \xE2\x97\xA6 Sub", "o Sub", 4, false, 0, true,
         U'\u25E6'},
        {"after a line number in the left margin", "12  \xE2\x80\xA2 Topic", "12  \x95 Topic", 0,
         false, 4, false, U'\u2022'},
        {"after a long number, which the layout may take off as a line number",
         "123456789012 \xE2\x80\xA2 Topic", "123456789012 \x95 Topic", 0, false, 13, false,
         U'\u2022'},
        {"after a number and text", "12 a \xE2\x80\xA2 Topic", "12 a \x95 Topic", 0, false,
         kNinguna, false, 0},
        {"the line's first bullet only", "\xE2\x80\xA2 \xE2\x96\xAA Topic", "\x95 \x95 Topic", 0,
         false, 0, false, U'\u2022'},
        {"a bullet inside the text", "a \xEF\x82\xB7 b", "a \x95 b", 0, false, kNinguna, false, 0},
        {"a form feed inside the line", "a\fb", "ab", 0, true, kNinguna, false, 0},
    };
    for (const Caso& c : casos) {
        DocumentoPreparado d;
        const std::vector<Renglon> renglones = EscribirWindows1252(c.bytes, d);
        EXPECT_EQ(d.texto, c.texto) << c.como;
        ASSERT_FALSE(renglones.empty()) << c.como;
        const Renglon& r = renglones.front();
        EXPECT_EQ(r.sangria, c.sangria) << c.como;
        EXPECT_EQ(r.salto, c.salto) << c.como;
        EXPECT_EQ(r.vineta, c.vineta) << c.como;
        EXPECT_EQ(r.interior, c.interior) << c.como;
        EXPECT_EQ(r.glifo, c.glifo) << c.como;
    }
    DocumentoPreparado d;
    const std::vector<Renglon> renglones = EscribirWindows1252("a \xE2\x97\xA6 b", d);
    EXPECT_EQ(d.texto, "a ? b");
    EXPECT_EQ(d.sinEquivalente, 1u);
    EXPECT_EQ(renglones.front().vineta, kNinguna);
}

// One Renglon for each line begun, a line end at the close included.
TEST(EscribirWindows1252, GivesOneRenglonMoreThanTheTextHasLineEnds) {
    const std::string casos[] = {"", "a", "a\n", "a\r", "a\r\n\r\n", "\n\n\nb", "a\rb\r\n\n"};
    for (const std::string& c : casos) {
        DocumentoPreparado d;
        const std::vector<Renglon> renglones = EscribirWindows1252(c, d);
        std::size_t fines = 0;
        for (std::size_t p = d.texto.find("\r\n"); p != std::string::npos;
             p = d.texto.find("\r\n", p + 2))
            ++fines;
        EXPECT_EQ(renglones.size(), fines + 1) << c;
    }
}

// "ÿþ" or "þÿ" that would begin the text reads as a UTF-16 byte-order mark the next time: its
// first byte is written as "?", counted on line 1 ahead of the other lines.
TEST(EscribirWindows1252, WritesAQuestionMarkForAByteOrderMarkAtTheStart) {
    DocumentoPreparado d;
    EscribirWindows1252("  \xFF\xFE x\n", d);
    EXPECT_EQ(d.texto, "?\xFE x\r\n");
    EXPECT_EQ(d.sinEquivalente, 1u);
    EXPECT_EQ(d.lineas.Texto(), "(line 1)");

    d = {};
    EscribirWindows1252(std::string("\t\xFE\xFF\nb\0\nc\0\nd\0\ne\0\nf\0\n", 19), d);
    EXPECT_EQ(d.texto, "?\xFF\r\nb?\r\nc?\r\nd?\r\ne?\r\nf?\r\n");
    EXPECT_EQ(d.sinEquivalente, 6u);
    EXPECT_EQ(d.lineas.Texto(), "(lines 1, 2, 3, ...)");
    EXPECT_EQ(d.lineas.cuantas, 6u);

    d = {};
    EscribirWindows1252("x\xFF\xFE", d);  // elsewhere, "ÿþ" is text
    EXPECT_EQ(d.texto, "x\xFF\xFE");
    EXPECT_EQ(d.sinEquivalente, 0u);
}

// The two ways between Windows-1252 and UTF-8 share one table of characters: every byte that
// --prepare writes for a character is read back as that character, and every byte gives valid
// UTF-8. Between two letters, so that no byte stands where a line's bullet or blanks would.
TEST(Utf8DeWindows1252, IsTheWayBackOfEscribirWindows1252) {
    for (int b = 0x20; b <= 0xFF; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Utf8DeWindows1252(byte);
        EXPECT_TRUE(EsUtf8Valido(utf8)) << b;
        const bool indefinido = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (indefinido || b == 0xA0) continue;  // "?" and a blank, for text that Windows lacks
        DocumentoPreparado d;
        EscribirWindows1252("a" + utf8 + "b", d);
        EXPECT_EQ(d.texto, "a" + byte + "b") << b;
    }
}

TEST(EsUtf8Valido, TakesOnlyWholeValidSequences) {
    struct Caso {
        std::string texto;
        bool valido;
    };
    const Caso casos[] = {
        {"", true},
        {"SE/Unit 1\r\n", true},
        {"caf\xC3\xA9 \xE2\x80\xA2 \xF0\x9F\x98\x80", true},
        {"\xEF\xBB\xBF", true},
        {std::string("a\0b", 3), true},
        {"caf\xE9", false},                // Windows-1252
        {"\xE2\x80", false},               // cut short
        {"\xC0\xAF", false},               // overlong
        {"\xED\xA0\x80", false},           // a surrogate
        {"ok \x95 then \xC3\xA9", false},  // one bad byte spoils the whole
    };
    for (const Caso& c : casos) EXPECT_EQ(EsUtf8Valido(c.texto), c.valido) << c.texto;
}

// The conversion warns of UTF-16 text without a byte-order mark exactly where --prepare reads it
// as UTF-16: the document prepares as it would with its mark.
TEST(ClaseDocumento, TheUtf16CheckAgreesWithThePreparation) {
    std::u16string guia = u"QR/Queue Routines 100\r\n[3 Core-Tier1 hours] 101\r\nTopics: 102\r\n";
    for (int k = 0; k < 40; ++k) guia += u"\u2022 Bounded queues and their invariants 103\r\n";
    const std::u16string cjk(600, u'\u7B97');  // a title of 600 CJK characters first
    const std::u16string cirilico(400, u'\u0416');
    struct Caso {
        const char* como;
        std::u16string texto;
    };
    const Caso casos[] = {
        {"a guideline", guia},
        {"600 CJK characters, then the guideline", cjk + u"\r\n" + guia},
        {"Cyrillic text alone", cirilico},
        {"a few letters", u"ab"},
    };
    for (const Caso& c : casos) {
        for (const bool bigEndian : {false, true}) {
            const std::string bytes = Utf16(c.texto, bigEndian, false);
            const bool esUtf16 = ClaseDe(bytes) == ClaseDocumento::Utf16;
            const std::string marca = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
            const bool comoUtf16 = Preparar(bytes).texto == Preparar(marca + bytes).texto;
            EXPECT_EQ(esUtf16, comoUtf16) << c.como << (bigEndian ? ", big-endian" : "");
            EXPECT_EQ(Utf16SinMarcaDe(bytes) != Utf16SinMarca::No, esUtf16) << c.como;
        }
    }
}

}  // namespace
}  // namespace ovrgen
