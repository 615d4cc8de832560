// --prepare: encodings in, Windows-1252 with CR LF out, page breaks and indentation gone.
#include "preparar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion_de_prueba.h"

namespace ovrgen {
namespace {

// The sample has no padding and no wrapped element: both preparations give it back as it is.
TEST(Preparar, TheSampleComesBackByteForByteWithAndWithoutJoining) {
    const std::string muestra = LeerDelProyecto("sample/vx4417-strawman.txt");
    for (const bool unir : {false, true}) {
        const DocumentoPreparado d = Preparar(muestra, OpcionesPreparar{unir});
        EXPECT_EQ(d.texto, muestra) << unir;
        EXPECT_EQ(d.sinEquivalente, 0u) << unir;
    }
}

// The sample as a PDF-to-text tool leaves it (tools/make_pdf_text.py): UTF-8, LF line ends, form
// feeds, indentation and ligatures. Converted as it is, it gives the header alone.
TEST(Preparar, ThePdfTextSampleGivesTheSamplesTable) {
    const std::string muestra = LeerDelProyecto("sample/vx4417-strawman.txt");
    const std::string pdf = LeerDelProyecto("tests/e2e/cases/prepare_pdf_text/pdf_text.txt");
    EXPECT_EQ(Convertir(pdf).size(), 0u);
    for (const bool unir : {false, true}) {
        const DocumentoPreparado d = Preparar(pdf, OpcionesPreparar{unir});
        EXPECT_EQ(d.texto, muestra) << unir;
        EXPECT_EQ(TextoCSV(Convertir(d.texto)), TextoCSV(Convertir(muestra))) << unir;
    }
}

TEST(Preparar, ReadsEachEncoding) {
    struct Caso {
        const char* como;
        std::string entrada;
        std::string salida;
    };
    const std::vector<Caso> casos = {
        {"UTF-16 little-endian with its mark", std::string("\xFF\xFE\x22\x20S\0/\0x\0\xAC\x20", 12),
         "\x95S/x\x80"},
        {"UTF-16 big-endian with its mark", std::string("\xFE\xFF\x20\x22\0S\0/\0x\x20\xAC", 12),
         "\x95S/x\x80"},
        {"UTF-16 surrogate pair: one character", std::string("\xFF\xFE\x3D\xD8\x00\xDE!\0", 8),
         "?!"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xE2\x80\xA2 caf\xC3\xA9", "\x95 caf\xE9"},
        {"UTF-8 without a mark", "\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC",
         "\x93q\x94 \x96 \x80"},
        {"ASCII is taken as it is", "SE/Unit 1", "SE/Unit 1"},
        {"not UTF-8: Windows-1252 as it is", "\x95 caf\xE9 \x81\x9D", "\x95 caf\xE9 \x81\x9D"},
        {"a mark inside the text is no mark", "x\xEF\xBB\xBF", "x"},
        {"empty", "", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(Preparar(c.entrada).texto, c.salida) << c.como;
}

TEST(Preparar, LineEndsBecomeCrLfWithoutFormFeedsOrIndentation) {
    struct Caso {
        std::string entrada;
        std::string salida;
    };
    const Caso casos[] = {
        {"a\nb", "a\r\nb"},  // no line end at the close stays so
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},  // a CR alone ends a line
        {"a\r\r\n\n", "a\r\n\r\n\r\n"},
        {"\f  \tSE/Unit 1\n \f o sub 2\n", "SE/Unit 1\r\no sub 2\r\n"},
        {"a\fb\f\n\f\n", "ab\r\n\r\n"},
        {"keep  inner\tblanks\n", "keep  inner\tblanks\r\n"},
        {"   \n\t\n", "\r\n\r\n"},
        {"\xC2\xA0\xE2\x80\x83x\n", "x\r\n"},  // Unicode spaces that begin a line go as well
    };
    for (const Caso& c : casos) EXPECT_EQ(Preparar(c.entrada).texto, c.salida) << c.entrada;
}

// Layout-keeping text pads the margin number far to the right; the rules would keep the padding in
// unit names and descriptions.
TEST(Preparar, CollapsesThePaddingBeforeTheMarginNumberAndDropsBlanksAtTheEnd) {
    struct Caso {
        std::string entrada;
        std::string salida;
    };
    const Caso casos[] = {
        {"SE/Software Design" + std::string(60, ' ') + "107\n", "SE/Software Design 107\r\n"},
        {"\x95 Cohesion \t \t13\r\n", "\x95 Cohesion 13\r\n"},
        {"1. Explain it. [Knowledge]\t231   \t\r\n", "1. Explain it. [Knowledge] 231\r\n"},
        {"Topics:   \n", "Topics:\r\n"},
        {"keep  inner  blanks 12\n", "keep  inner  blanks 12\r\n"},
        {"\x95 Store in register R105\n", "\x95 Store in register R105\r\n"},  // no blank before
        {"     107   \n", "107\r\n"},      // a number alone: the indentation goes, nothing else
        {"a    1\nb    2", "a 1\r\nb 2"},  // the last line, without a line end, too
        {"a\xC2\xA0\xC2\xA0 12\n", "a 12\r\n"},  // Unicode spaces are blanks by then
        {"a \f 12\f\n", "a 12\r\n"},             // so is what the form feeds leave
        {"a  12x\n", "a  12x\r\n"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Preparar(c.entrada).texto, c.salida) << c.entrada;
}

// The joining itself is tested with its rule (lineas_partidas_test.cpp); here, that it comes last,
// after the decoding, the page breaks, the indentation and the padding, and only when asked.
TEST(Preparar, JoinsWrappedElementsLastAndOnlyWhenAsked) {
    const std::string pdf =
        "    1. Explain the use of big O\xE2\x80\xA6          40\n"
        "\f    notation.                  41\n"
        "    [Knowledge] 42\n"
        "    \xE2\x80\xA2 Trade-       43\n"
        "    o\xEF\xAC\x80s of design 44";
    EXPECT_EQ(Preparar(pdf).texto,
              "1. Explain the use of big O\x85 40\r\nnotation. 41\r\n[Knowledge] 42\r\n"
              "\x95 Trade- 43\r\noffs of design 44");
    EXPECT_EQ(Preparar(pdf, OpcionesPreparar{true}).texto,
              "1. Explain the use of big O\x85 notation. [Knowledge] 42\r\n\r\n\r\n"
              "\x95 Trade-offs of design 44\r\n");
}

TEST(Preparar, WritesWhatWindows1252LacksWithTheCharactersItHas) {
    struct Caso {
        const char* entrada;  // UTF-8
        const char* salida;   // Windows-1252
    };
    const Caso casos[] = {
        {"\xEF\xAC\x80 \xEF\xAC\x81 \xEF\xAC\x82 \xEF\xAC\x83 \xEF\xAC\x84", "ff fi fl ffi ffl"},
        {"\xE2\x89\xA4 \xE2\x89\xA5 \xE2\x89\xA0", "<= >= !="},
        {"\xE2\x86\x90 \xE2\x86\x92 \xE2\x86\x94 \xE2\x87\x92", "<- -> <-> =>"},
        {"\xE2\x88\x92"
         "1 \xE2\x80\x90 \xE2\x80\x91",
         "-1 - -"},
        {"a\xC2\xA0"
         "b\xE2\x80\x89"
         "c\xE2\x80\xAF"
         "d\xE3\x80\x80"
         "e\xE2\x80\x8B"
         "f",
         "a b c d ef"},
        {"\xE2\x82\xAC\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6\xE2\x80\xA0\xE2\x80\xA1",
         "\x80\x82\x83\x84\x85\x86\x87"},
        {"\xCB\x86\xE2\x80\xB0\xC5\xA0\xE2\x80\xB9\xC5\x92\xC5\xBD", "\x88\x89\x8A\x8B\x8C\x8E"},
        {"\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2\xE2\x80\x93\xE2\x80\x94",
         "\x91\x92\x93\x94\x95\x96\x97"},
        {"\xCB\x9C\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA\xC5\x93\xC5\xBE\xC5\xB8",
         "\x98\x99\x9A\x9B\x9C\x9E\x9F"},
        {"\xC2\xA1\xC3\xBF", "\xA1\xFF"},
    };
    for (const Caso& c : casos) {
        const DocumentoPreparado d = Preparar(c.entrada);
        EXPECT_EQ(d.texto, c.salida) << c.entrada;
        EXPECT_EQ(d.sinEquivalente, 0u) << c.entrada;
    }
}

TEST(Preparar, CountsTheCharactersItWritesAsQuestionMarksAndTheirFirstLines) {
    // Theta, a check mark, a C1 control, broken UTF-8 after a mark, lone UTF-16 halves.
    DocumentoPreparado d = Preparar("ok\n\xCE\x98(n) \xE2\x9C\x93\nok\n\xC2\x85\n");
    EXPECT_EQ(d.texto, "ok\r\n?(n) ?\r\nok\r\n?\r\n");
    EXPECT_EQ(d.sinEquivalente, 3u);
    EXPECT_EQ(LineaSinEquivalente(d),
              "ovrgen: warning: 3 characters have no Windows-1252 equivalent and became '?' "
              "(lines 2, 4); check them in the prepared document\n");

    d = Preparar(
        "\xEF\xBB\xBF"
        "a\xC3\n\xE2\x80\n");
    EXPECT_EQ(d.texto, "a?\r\n??\r\n");
    d =
        Preparar(std::string("\xFF\xFE\x00\xD8"
                             "a\0\x00\xDC"
                             "b",
                             9));
    EXPECT_EQ(d.texto, "?a??");  // the odd byte at the end is one more

    d = Preparar("\xCE\x98\n\xCE\x98\n\xCE\x98\n\xCE\x98\n\xCE\x98\n\xCE\x98\n\xCE\x98\n");
    EXPECT_EQ(LineaSinEquivalente(d),
              "ovrgen: warning: 7 characters have no Windows-1252 equivalent and became '?' "
              "(lines 1, 2, 3, ...); check them in the prepared document\n");
    EXPECT_EQ(LineaSinEquivalente(Preparar("\xCE\x98")),
              "ovrgen: warning: 1 character has no Windows-1252 equivalent and became '?' "
              "(line 1); check it in the prepared document\n");
    EXPECT_EQ(LineaSinEquivalente(Preparar("fine")), "");
}

}  // namespace
}  // namespace ovrgen

namespace ovrgen {
namespace {

// The page's furniture: page numbers and running headers and footers are left as empty lines, so
// every line keeps its number; what only looks like them stays.
TEST(Preparar, EmptiesPageNumbersAndRunningHeadersAndFooters) {
    struct Caso {
        const char* como;
        std::string entrada;
        std::string salida;
    };
    const std::string cuerpo = "QR/Queue Routines 10\n";
    const Caso casos[] = {
        {"page numbers of each form, anywhere", "- 3 -\n-3-\nPage 3\nPage 3 of 40\n3/40\nx 1\n",
         "\r\n\r\n\r\n\r\n\r\nx 1\r\n"},
        {"a number alone at a page's edge", "a 1\n\n3\n\fb 2\n", "a 1\r\n\r\n\r\nb 2\r\n"},
        {"a number alone inside a page stays", "a 1\n3\nb 2\n", "a 1\r\n3\r\nb 2\r\n"},
        {"a number at a page's edge larger than the pages are many stays", "a 1\n249\n\fb 2\n",
         "a 1\r\n249\r\nb 2\r\n"},
        {"a running header on every page, its number aside",
         "Atlas Draft 1\n" + cuerpo + "\fAtlas Draft 2\n" + cuerpo + "\fAtlas Draft 3\n" + cuerpo,
         "\r\nQR/Queue Routines 10\r\n\r\nQR/Queue Routines 10\r\n\r\nQR/Queue Routines 10\r\n"},
        {"a heading that recurs at the pages' edges stays",
         "Learning Outcomes: 1\nx 2\n\fLearning Outcomes: 3\ny 4\n",
         "Learning Outcomes: 1\r\nx 2\r\nLearning Outcomes: 3\r\ny 4\r\n"},
        {"a tier marker that recurs at the pages' edges stays",
         "[Core-Tier1] 1\nx 2\n\f[Core-Tier2] 3\ny 4\n",
         "[Core-Tier1] 1\r\nx 2\r\n[Core-Tier2] 3\r\ny 4\r\n"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Preparar(c.entrada).texto, c.salida) << c.como;
}

// Line numbers in the left margin, and the bullets of word processors.
TEST(Preparar, TakesOffLeftLineNumbersAndTurnsBulletsIntoTheFormsTheRulesRead) {
    struct Caso {
        const char* como;
        std::string entrada;
        std::string salida;
    };
    const Caso casos[] = {
        {"left line numbers on most lines",
         " 9   QR/Queue Routines\n10   Topics:\n11\n12   1. Explain queues. [Knowledge]\n",
         "QR/Queue Routines\r\nTopics:\r\n\r\n1. Explain queues. [Knowledge]\r\n"},
        {"a bullet after a long left line number, in one pass",
         "1   Topics:\n666666666        \xEF\x82\xB7   Queues\n3   x\n",
         "Topics:\r\n\x95 Queues\r\nx\r\n"},
        {"a few lines that begin with a number stay", "3 items\nx\ny\nz\n",
         "3 items\r\nx\r\ny\r\nz\r\n"},
        {"Symbol's bullet, Word's o and a white bullet, by the glyph",
         "\xEF\x82\xB7\tTopic\no\tSub-item\n\xE2\x97\xA6 Another\n",
         "\x95 Topic\r\no Sub-item\r\no Another\r\n"},
        {"one glyph at two columns: the indentation decides",
         "\xEF\x82\xB7  Topic\n    \xEF\x82\xB7  Sub-item\n\xEF\x82\xB7  Next\n",
         "\x95 Topic\r\no Sub-item\r\n\x95 Next\r\n"},
        {"without the indentation, a second glyph is the inner level",
         "\xE2\x80\xA2 Topic\n\xE2\x96\xAA Sub-item\n\xE2\x80\xA2 Next\n",
         "\x95 Topic\r\no Sub-item\r\n\x95 Next\r\n"},
        {"an en dash used as a sub-item's bullet", "\x95 Topic\n\x96 Sub-item\n",
         "\x95 Topic\r\no Sub-item\r\n"},
        {"a bullet glyph inside a line", "a \xEF\x82\xB7 b\n", "a \x95 b\r\n"},
        {"a list number touching its text", "10.Evaluate the designs.\n1.   Explain it.\n",
         "10. Evaluate the designs.\r\n1. Explain it.\r\n"},
        {"a number with a decimal point stays", "3.5 hours\n", "3.5 hours\r\n"},
        {"UTF-16 without a byte-order mark", std::string("Q\0R\0/\0U\0\n\0", 10), "QR/U\r\n"},
        {"UTF-16 without a mark, big-endian", std::string("\0Q\0R\0/\0U\0\n", 10), "QR/U\r\n"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Preparar(c.entrada).texto, c.salida) << c.como;
        EXPECT_EQ(Preparar(c.salida).texto, c.salida) << c.como << ", prepared again";
    }
}

// --renumber, and --join-wrapped over a page break: one preparation with every option gives the
// table, and preparing the prepared document again changes nothing.
TEST(Preparar, RenumbersAndJoinsAcrossAPageBreakAndIsIdempotent) {
    const std::string pdf =
        "1   QR/Queue Routines\n"
        "2   [3 Core-Tier1 hours]\n"
        "3   Topics:\n"
        "4   \xEF\x82\xB7   Frames with a 32-bit sequence number\n"
        "5   Learning Outcomes:\n"
        "6   1. Protect every frame of the protocol with a\n"
        "\n"
        "                 -3-\n"
        "\f   Queue Routines Draft\n"
        "7   32-bit sequence number. [Application]\n"
        "8   2. Explain why queues block. [Knowledge]\n"
        "\n"
        "                 -4-\n"
        "\f   Queue Routines Draft\n";
    const DocumentoPreparado d = Preparar(pdf, OpcionesPreparar{true, true});
    EXPECT_EQ(d.texto,
              "QR/Queue Routines 100001\r\n[3 Core-Tier1 hours] 100002\r\nTopics: 100003\r\n"
              "\x95 Frames with a 32-bit sequence number 100004\r\nLearning Outcomes: 100005\r\n"
              "1. Protect every frame of the protocol with a 32-bit sequence number. "
              "[Application] 100006\r\n\r\n\r\n\r\n\r\n"
              "2. Explain why queues block. [Knowledge] 100011\r\n\r\n\r\n\r\n");
    for (const bool unir : {false, true})
        for (const bool renumerar : {false, true}) {
            const OpcionesPreparar opciones{unir, renumerar};
            const std::string una = Preparar(pdf, opciones).texto;
            EXPECT_EQ(Preparar(una, opciones).texto, una) << unir << renumerar;
        }
    const ListaRegistros filas = Convertir(d.texto);
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[1].STR_DESCRIPTION, "Frames with a 32-bit sequence number");
    EXPECT_EQ(filas[2].COD_LEVEL, "a");
}

}  // namespace
}  // namespace ovrgen
