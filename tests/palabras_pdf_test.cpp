/*
 * Tries the reader that turns XHTML with pages and placed words, the form pdftotext writes with
 * -bbox or -bbox-layout, into PaginaPdf values. Pagina and Palabra build the markup as strings, so
 * the tests need neither a PDF nor another program. They go from well-formed input through the
 * cleaning of each word's text and the spelling of attributes to broken markup, and end with
 * ConPalabras, which works on the reader's result.
 */
#include "palabras_pdf.h"

#include <gtest/gtest.h>

#include <string>

namespace ovrgen {
namespace {

// Each call gives a whole <doc>, so two calls joined make two documents in a row; the reader must
// go on past the first </doc> and return both pages in one list.
std::string Pagina(const std::string& palabras) {
    return "<doc>\n  <page width=\"595.276000\" height=\"841.890000\">\n" + palabras +
           "\n  </page>\n</doc>\n";
}

// The text goes in unescaped, so a case can pass entities and raw bytes. The box is the same
// whatever the text's length.
std::string Palabra(const std::string& texto) {
    return "<word xMin=\"72.000000\" yMin=\"70.500000\" xMax=\"90.250000\" yMax=\"82.000000\">" +
           texto + "</word>";
}

TEST(LeerPalabrasBbox, ReadsPagesAndWordsOfBothForms) {
    const std::string bbox = Pagina(Palabra("Topics:")) + Pagina("");
    // Here <block> and <line> carry the same four attributes as a word. They must not be taken for
    // words: the first page is to hold exactly one.
    const std::string layout =
        "<doc><page width=\"595.276000\" height=\"841.890000\"><flow><block xMin=\"1\" yMin=\"2\" "
        "xMax=\"3\" yMax=\"4\"><line xMin=\"1\" yMin=\"2\" xMax=\"3\" yMax=\"4\">" +
        Palabra("Topics:") +
        "</line></block></flow></page><page width=\"1\" height=\"2\"></page>"
        "</doc>";
    for (const std::string& xhtml : {bbox, layout}) {
        const std::vector<PaginaPdf> paginas = LeerPalabrasBbox(xhtml);
        ASSERT_EQ(paginas.size(), 2u) << xhtml;
        EXPECT_DOUBLE_EQ(paginas[0].ancho, 595.276);
        EXPECT_DOUBLE_EQ(paginas[0].alto, 841.89);
        ASSERT_EQ(paginas[0].palabras.size(), 1u);
        const PalabraPdf& p = paginas[0].palabras[0];
        EXPECT_EQ(p.texto, "Topics:");
        EXPECT_DOUBLE_EQ(p.izquierda, 72);
        EXPECT_DOUBLE_EQ(p.arriba, 70.5);
        EXPECT_DOUBLE_EQ(p.derecha, 90.25);
        EXPECT_DOUBLE_EQ(p.abajo, 82);
        EXPECT_TRUE(paginas[1].palabras.empty());
    }
}

// What a word's text becomes: entities decoded, what is no character made safe, TeX's control
// codes read as T1 draws them, accents put on their letters.
TEST(LeerPalabrasBbox, CleansTheTextOfEachWord) {
    struct Caso {
        const char* xml;
        const char* texto;
    };
    // Some strings are split because a hex escape takes in every hex digit after it: "\x10Classic"
    // would be read as \x10C followed by "lassic".
    const Caso casos[] = {
        {"A&amp;B", "A&B"},
        {"&lt;x&gt;&quot;&apos;", "<x>\"'"},
        {"&#38;&#x26;&#X2022;", "&&\xE2\x80\xA2"},
        {"&nbsp;&amp", "&nbsp;&amp"},                                // unknown, and without its ";"
        {"&#0;&#xD800;&#x110000;&#;", "&#0;&#xD800;&#x110000;&#;"},  // no character
        {"caf\xE9", "caf\xEF\xBF\xBD"},                              // not UTF-8
        {"a\x1b[31mb", "a\xEF\xAC\x80[31mb"},        // no ESC reaches a terminal: T1's «ff»
        {"\x15", "\xE2\x80\x93"},                    // T1's en dash
        {"de\x1Cnitions", "de\xEF\xAC\x81nitions"},  // T1's «fi»
        {"\x10"
         "Classic\x11",
         "\xE2\x80\x9C"
         "Classic\xE2\x80\x9D"},
        {"ap\x7F", "ap-"},                                   // T1's second hyphen
        {"re\xCC\x81sume\xCC\x81", "r\xC3\xA9sum\xC3\xA9"},  // e and a combining acute
        {"na\xC4\xB1\xCC\x88ve", "na\xC3\xAFve"},            // TeX's dotless i under a diaeresis
        {"\xC2\x88", "\xC2\x88"},                            // a bitmap font's bullet stays
    };
    for (const Caso& c : casos) {
        const std::vector<PaginaPdf> paginas = LeerPalabrasBbox(Pagina(Palabra(c.xml)));
        ASSERT_EQ(paginas.size(), 1u) << c.xml;
        ASSERT_EQ(paginas[0].palabras.size(), 1u) << c.xml;
        EXPECT_EQ(paginas[0].palabras[0].texto, c.texto) << c.xml;
    }
}

TEST(LeerPalabrasBbox, TakesAttributesInAnyOrderWithEitherQuote) {
    // data-xMin ends in the name looked for and comes last; if it were taken for xMin, the left
    // edge would be 99 and not -5.5.
    const std::vector<PaginaPdf> paginas = LeerPalabrasBbox(
        "<page height='842' width='595'><word yMax='20' xMax='30' yMin='10' xMin='-5.5' "
        "data-xMin=\"99\">w</word></page>");
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_DOUBLE_EQ(paginas[0].ancho, 595);
    ASSERT_EQ(paginas[0].palabras.size(), 1u);
    EXPECT_DOUBLE_EQ(paginas[0].palabras[0].izquierda, -5.5);
}

// A word that cannot be placed or holds nothing is left out; broken markup ends the reading
// where it breaks; nothing crashes.
TEST(LeerPalabrasBbox, LeavesOutWhatCannotBeRead) {
    struct Caso {
        const char* xhtml;
        std::size_t paginas;
        std::size_t palabras;
    };
    // A page counts from its opening tag, so it stays even when the word in it is cut short, but a
    // word needs its closing tag. Coordinates are plain decimals: "1." is taken, while "1e9" and
    // "nan", which strtod would accept, cost the word its place. A lone control code still counts
    // as text; an empty word does not.
    const Caso casos[] = {
        {"<word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"2\">outside</word>", 0, 0},
        {"<page><word xMin=\"1\" yMin=\"1\" xMax=\"2\">no yMax</word></page>", 1, 0},
        {"<page><word xMin=\"1e9\" yMin=\"1\" xMax=\"2\" yMax=\"2\">exponent</word></page>", 1, 0},
        {"<page><word xMin=\"nan\" yMin=\"1\" xMax=\"2\" yMax=\"2\">nan</word></page>", 1, 0},
        {"<page><word xMin=\"1.\" yMin=\"1\" xMax=\"2\" yMax=\"2\">1.</word></page>", 1, 1},
        {"<page><word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"2\"></word></page>", 1, 0},
        {"<page><word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"2\">\x01</word></page>", 1, 1},
        {"<page><word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"2\">cut", 1, 0},
        {"<page><word xMin=\"1\" yMin=\"1\"", 1, 0},
        {"<page width=\"x\">", 1, 0},
        {"", 0, 0},
        {"<<<>>>&&&;;;", 0, 0},
    };
    for (const Caso& c : casos) {
        const std::vector<PaginaPdf> paginas = LeerPalabrasBbox(c.xhtml);
        ASSERT_EQ(paginas.size(), c.paginas) << c.xhtml;
        // Summed over all pages, so that rows without any page can be checked in the same way.
        std::size_t palabras = 0;
        for (const PaginaPdf& p : paginas) palabras += p.palabras.size();
        EXPECT_EQ(palabras, c.palabras) << c.xhtml;
    }
}

TEST(ConPalabras, AScannedDocumentHasPagesAndNoWord) {
    // No page at all, then two pages without words, then a word on the second page only: one word
    // anywhere is enough, and an empty first page must not settle the answer.
    EXPECT_FALSE(ConPalabras({}));
    EXPECT_FALSE(ConPalabras(LeerPalabrasBbox(Pagina("") + Pagina(""))));
    EXPECT_TRUE(ConPalabras(LeerPalabrasBbox(Pagina("") + Pagina(Palabra("Topics:")))));
}

}  // namespace
}  // namespace ovrgen
