// Warnings about the document, through the same line loop as the program: each kind when its
// fault is there, and none on a well-formed document.
#include "avisos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "comillas_shell.h"
#include "conversion.h"
#include "conversion_de_prueba.h"
#include "diagnostico.h"

namespace ovrgen {
namespace {

// The findings of a document converted in memory, as the program's run gives them.
Avisos AvisosDeTexto(const std::string& documento) {
    Conversion conversion;
    LeerYRedistribuir(conversion, documento);
    return AvisosDe(conversion);
}

std::vector<std::string> AvisosDeDocumento(const std::string& documento) {
    return AvisosDeTexto(documento).lineas;
}

// A well-formed unit: it gives rows and no warning.
const std::string kUnidad =
    "QR/Queue Routines 100\r\n"
    "[3 Core-Tier1 hours; 2 Core-Tier2 hours] 101\r\n"
    "Topics: 102\r\n"
    "\x95 Bounded queues and their invariants 103\r\n"
    "Learning Outcomes: 104\r\n"
    "1. Implement a bounded queue over an array. [Application] 105\r\n";

TEST(Avisos, NoneOnTheSampleOrAWellFormedUnit) {
    EXPECT_TRUE(AvisosDeDocumento(LeerDelProyecto("sample/vx4417-strawman.txt")).empty());
    EXPECT_TRUE(AvisosDeDocumento(kUnidad).empty());
}

TEST(Avisos, EachFaultGivesOneWarningThatSaysWhatToDo) {
    struct Caso {
        const char* como;
        std::string documento;
        std::vector<std::string> partes;  // what the one warning says
        bool preparar;                    // whether it calls for --prepare
        std::string opcion = {};          // the option of --prepare it calls for, if any
    };
    const std::string utf16 = std::string("S\0E\0/\0U\0n\0i\0t\0", 14);
    const std::vector<Caso> casos = {
        {"UTF-16 mark", "\xFF\xFE" + kUnidad, {"is UTF-16 text"}, true},
        {"UTF-16 mark, big-endian", "\xFE\xFF" + kUnidad, {"is UTF-16 text"}, true},
        {"UTF-16 without a mark", utf16 + std::string("\r\0\n\0", 4), {"is UTF-16 text"}, true},
        {"UTF-8 mark", "\xEF\xBB\xBF" + kUnidad, {"is UTF-8 text"}, true},
        {"UTF-8 bullet", "QR/Unit 1\r\n\xE2\x80\xA2 A topic 2\r\n", {"is UTF-8 text"}, true},
        {"form feeds",
         kUnidad + "\f\x95 Topic 106\r\n\f2. Explain it to a colleague. 107\r\n",
         {"2 lines begin with a form feed", "(lines 7, 8)"},
         true},
        {"a form feed before a header of three letters",
         "\fHCI/Unit 1\r\n" + kUnidad,
         {"1 line begins with a form feed", "(line 1)"},
         true},
        {"indentation",
         kUnidad + "  a 1\r\n  b 2\r\n\t c 3\r\n   d 4\r\n  e 5\r\n  f 6\r\n  g 7\r\n",
         {"most lines begin with blanks or tabs"},
         true},
        {"padding before the margin number",
         kUnidad + "\x95 A padded topic                  106\r\n\x95 Another\t\t107\r\n",
         {"2 lines pad their margin number", "(lines 7, 8)"},
         true},
        {"wrapped elements",
         kUnidad + "\x95 A topic that goes 106\r\non over here 107\r\n" +
             "2. Explain the use of a queue. 108\r\n[Knowledge] 109\r\n",
         {"2 elements continue on the next line", "(lines 7, 9)"},
         true,
         "--join-wrapped"},
        {"an element that goes on after an empty line",
         kUnidad +
             "1. Protect the frames with a 106\r\n\r\nchecksum and a sequence number. 108\r\n",
         {"1 element continues on the next line", "(line 7)"},
         true,
         "--join-wrapped"},
        {"no margin numbers",
         "QR/Queue Routines\r\n[3 Core-Tier1 hours]\r\nTopics:\r\n\x95 Bounded queues\r\n",
         {"most lines (4 of 4) do not end with a margin number"},
         true,
         "--renumber"},
        {"a unit header without a margin number among numbered lines",
         kUnidad + "QR/Queue Routines\r\n[3 Core-Tier1 hours] 107\r\nTopics: 108\r\n",
         {"1 unit header has no margin number", "loses its last word (line 7)"},
         true,
         "--renumber"},
        {"margin numbers counted from 1",
         "QR/Queue Routines 1\r\n[3 Core-Tier1 hours] 2\r\nTopics: 3\r\n"
         "\x95 Frames with a 32-bit sequence number 4\r\n",
         {"1 description loses digits of its text to the number rule (line 4)",
          "'32-bit' becomes '2-bit'"},
         true,
         "--renumber"},
        {"a text line taken for a unit header",
         kUnidad + "I/O devices are covered in another unit 106\r\n\x95 Lost topic 107\r\n" +
             kUnidad,
         {"1 line is taken for a unit header", "(line 7)", "until 'Topics:'"},
         false},
        {"list labels alone, their text nowhere near",
         kUnidad + "\x95 106\r\n[Core-Tier2] 107\r\no\r\n",
         {"2 list labels stand alone, their items lost, 1 gives a bogus row (lines 7, 9)",
          "the PDF itself"},
         false},
        {"a list label alone, its text on a later line",
         kUnidad + "1.\r\n\r\nExplain it. [Knowledge] 108\r\n",
         {"1 list label stands alone, the text on a later line: the items are lost or give bogus "
          "rows (line 7)"},
         true},
        {"lines under 'Topics:' that begin no item: a bullet lost, the end of an item cut off",
         "QR/Queue Routines 100\r\n[3 Core-Tier1 hours] 101\r\nTopics: 102\r\n"
         "\x95 Compare Go-Back-N and Selective 103\r\n\r\nRepeat 105\r\n"
         "Bounded queues and their invariants 106\r\n\x95 Circular buffers 107\r\n",
         {"2 lines under 'Topics:' begin no item: they give no row, and an item they end gives a "
          "bogus row (lines 6, 7)"},
         false},
        {"topics that begin as sub-items do, in a document without sub-items",
         "QR/Queue Routines 100\r\n[3 Core-Tier1 hours] 101\r\nTopics: 102\r\n"
         "\x95 Bounded queues 103\r\n\x95 circular buffers over arrays 104\r\n",
         {"1 topic begins with a small letter and none is a sub-item: sub-items may be lost as "
          "bogus topics (line 5)"},
         false},
        {"an hours line moved below the unit's topics",
         kUnidad.substr(0, kUnidad.find("Learning")) + "[2 Core-Tier2 hours] 104\r\n",
         {"1 hours line stands below its unit's 'Topics:' line: it gives a bogus unit row (line 5)"},
         false},
        {"unknown level tags",
         kUnidad + "2. Explain coupling in a design. [Familiarity] 106\r\n"
                   "3. Use a library in a small program. [Usage]\r\n",
         {"2 outcomes have an unknown level tag such as [Familiarity] (lines 7, 8)"},
         false},
        {"no unit", "Just prose 1\r\nand more 2\r\n", {"no unit gave rows: a unit starts"}, false},
        {"an empty document", "", {"no unit gave rows"}, false},
        {"units without topics",
         "QR/Queue Routines 100\r\n[3 Core-Tier1 hours] 101\r\n",
         {"no unit gave rows"},
         false},
    };
    for (const Caso& c : casos) {
        const Avisos todos = AvisosDeTexto(c.documento);
        std::vector<std::string> avisos = todos.lineas;
        // A document that gives no row says so as well; that is not the warning tested here.
        if (c.partes[0].rfind("no unit gave rows", 0) != 0 && !avisos.empty() &&
            avisos.back().find("no unit gave rows") != std::string::npos)
            avisos.pop_back();
        EXPECT_EQ(todos.aconsejarPreparar, c.preparar) << c.como;
        EXPECT_EQ(NombresDeOpciones(todos.opciones), c.opcion.empty() ? "" : c.opcion + " ")
            << c.como;
        ASSERT_EQ(avisos.size(), 1u) << c.como;
        EXPECT_EQ(avisos[0].rfind("ovrgen: warning: ", 0), 0u) << c.como;
        EXPECT_EQ(avisos[0].find('\n'), std::string::npos) << c.como;
        EXPECT_LE(avisos[0].size(), 160u) << c.como;
        for (const std::string& parte : c.partes)
            EXPECT_NE(avisos[0].find(parte), std::string::npos) << c.como << ": " << avisos[0];
    }
}

TEST(Avisos, NoFalseAlarmOnWhatPageLayoutTextHolds) {
    const std::string casos[] = {
        // form feeds before a running header, a page number, an empty line
        kUnidad + "\fNorthvale Study Guide - Draft\r\n\f- 2 -\r\n\f7\r\n\f12/40\r\n\f\r\n",
        // continuation lines, a minority
        kUnidad + "\x95 A topic that wraps 106\r\n  onto a second line 107\r\n",
        // a level that carries over without a tag, a remark, a reference, a tier marker
        kUnidad +
            "2. Compare designs (see 3.4.1) for a unit. 106\r\n"
            "3. Weigh the designs. [Halvek: is this needed?] 107\r\n"
            "4. See the notes on queues [above]. 108\r\n"
            "5. Use an optional library in a program. [Elective] 109\r\n"
            "6. Trace a queue. [Knowledge] [Usage] 110\r\n",
        // under 'Topics:', a running header that recurs there or stands before them without a
        // margin number, a page number, the end of a reviewer's remark, a short tier marker
        "Northvale Study Guide - Draft\r\n" + kUnidad.substr(0, kUnidad.find("Learning")) +
            "\r\nNorthvale Study Guide - Draft\r\n- 2 -\r\n\x95 Queues [Halvek: why 107\r\n\r\n"
            "Northvale Study Guide - Draft\r\n- 3 -\r\nis this here?] 108\r\n",
        // sub-items and topics of either case
        kUnidad + "\x95 queues 106\r\no stacks 107\r\n",
        // Windows-1252 that is not UTF-8, and bytes that happen to be
        kUnidad + "\x93quoted\x94 caf\xE9\r\n",
    };
    for (const std::string& documento : casos) {
        const std::vector<std::string> avisos = AvisosDeDocumento(documento);
        EXPECT_TRUE(avisos.empty()) << documento << "\n" << (avisos.empty() ? "" : avisos[0]);
    }
}

TEST(Avisos, SeveralKindsAtOnceEachOnceInAFixedOrder) {
    const std::string pdf = LeerDelProyecto("tests/e2e/cases/prepare_pdf_text/pdf_text.txt");
    const std::vector<std::string> avisos = AvisosDeDocumento(pdf + pdf);
    ASSERT_EQ(avisos.size(), 4u);
    EXPECT_NE(avisos[0].find("UTF-8"), std::string::npos);
    EXPECT_NE(avisos[1].find("form feed"), std::string::npos);
    EXPECT_NE(avisos[2].find("blanks or tabs"), std::string::npos);
    EXPECT_NE(avisos[3].find("no unit gave rows"), std::string::npos);
}

// More copies than ten times the document's own rows, and not one fewer, call for the warning;
// the comparison holds up to the largest counts, where ten times the rows would overflow.
TEST(LineaCopias, AboveTenTimesTheOwnRows) {
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    struct Caso {
        std::size_t copias;
        std::size_t filas;
        bool aviso;
    };
    const Caso casos[] = {
        {0, 0, false},
        {1, 0, true},
        {10, 1, false},
        {11, 1, true},
        {420, 42, false},
        {421, 42, true},
        {0, 5, false},
        {kMax, kMax / 10, true},
        {kMax, kMax / 10 + 1, false},
        {kMax, kMax, false},
    };
    for (const Caso& c : casos) {
        const std::string linea = LineaCopias(c.copias, c.filas);
        EXPECT_EQ(!linea.empty(), c.aviso) << c.copias << " copies, " << c.filas << " rows";
        if (linea.empty()) continue;
        EXPECT_EQ(linea.rfind("ovrgen: warning: ", 0), 0u) << linea;
        EXPECT_NE(linea.find(" " + std::to_string(c.copias) + " times"), std::string::npos)
            << linea;
        EXPECT_NE(linea.find(" " + std::to_string(c.filas) + " rows"), std::string::npos) << linea;
    }
}

// A document whose faults stand at 7-digit line numbers: a million empty lines, then `cabeza`,
// then `falla` a million times, so that the counts have seven digits as well.
std::string EnLineasAltas(const std::string& cabeza, const std::string& falla) {
    std::string documento(999999, '\n');
    documento += cabeza;
    documento.reserve(documento.size() + 1000000 * falla.size());
    for (int k = 0; k < 1000000; ++k) documento += falla;
    return documento;
}

struct CasoLargo {
    const char* como;
    std::string documento;
    std::string parte;  // what the warning under test says
};

void ComprobarLargos(const std::vector<CasoLargo>& casos) {
    for (const CasoLargo& c : casos) {
        const std::vector<std::string> avisos = AvisosDeDocumento(c.documento);
        EXPECT_TRUE(std::any_of(avisos.begin(), avisos.end(), [&c](const std::string& a) {
            return a.find(c.parte) != std::string::npos;
        })) << c.como;
        for (const std::string& aviso : avisos)
            EXPECT_LE(aviso.size(), 160u) << c.como << ": " << aviso;
    }
}

// Each warning stays one line of at most 160 characters with the longest counts and line numbers
// a real document can have: seven digits, and for the copies, which grow with the square of the
// rows, fourteen.
TEST(Avisos, EachWarningFitsIn160CharactersAtItsWorst) {
    const std::string copias = LineaCopias(99999999999999u, 9999999);
    EXPECT_FALSE(copias.empty());
    EXPECT_LE(copias.size(), 160u) << copias;
    ComprobarLargos({
        {"UTF-16", "\xFF\xFE" + kUnidad, "UTF-16"},
        {"UTF-8", "\xEF\xBB\xBF" + kUnidad, "UTF-8"},
        {"indentation", EnLineasAltas("", "  x 1\n"), "blanks or tabs"},
        {"padding", EnLineasAltas("", "x  1\n"), "1000000 lines pad"},
        {"no margin numbers", EnLineasAltas("", "x\n"), "(1000000 of 1000000)"},
        {"no unit", "", "no unit gave rows"},
        {"lines under 'Topics:' that begin no item", EnLineasAltas("Topics: 1\n", "lost 2\n"),
         "1000000 lines under 'Topics:' begin no item"},
        {"hours lines below the topics",
         EnLineasAltas("QR/Q 1\nTopics: 1\n", "[2 Core-Tier2 hours] 2\n"),
         "1000000 hours lines stand below"},
        {"topics that begin with a small letter", EnLineasAltas("Topics: 1\n", "\x95 lost 2\n"),
         "1000000 topics begin with a small letter"},
    });
}

// These three kinds can exceed 160 characters today, until their wording is shortened: two unit
// headers without topics at two-digit line numbers already give 162. Run it with
// --gtest_also_run_disabled_tests, and enable it once they fit.
TEST(Avisos, LongCountsLineNumbersAndTagsOfTheLongestKindsFitIn160Characters) {
    ComprobarLargos({
        {"form feeds", EnLineasAltas("", "\f\x95 x 1\n"), "1000000 lines begin with a form"},
        {"unit headers without topics", EnLineasAltas(kUnidad, "I/O notes 1\n\x95 lost 2\n"),
         "1000000 lines are taken for unit headers"},
        {"long unknown tags",
         EnLineasAltas(kUnidad, "2. Explain coupling in a design. [Abcdefghijklmnopqrstuvwx] 6\n"),
         "[Abcdefghijklmnopqrstuvwx] (lines 1000006, 1000007, 1000008, ...)"},
        {"list labels with their text later", EnLineasAltas(kUnidad, "1.\nExplain it. 1\n"),
         "list labels stand alone, the text on a later line"},
        {"list labels without their text", EnLineasAltas(kUnidad, "o 1\n"),
         "1000000 give bogus rows (lines 1000006, 1000007, 1000008, ...)"},
        {"two unit headers without topics",
         std::string(10, '\n') + kUnidad + "I/O notes 1\n\x95 lost 2\nA/B notes 3\n\x95 lost 4\n",
         "(lines 17, 19)"},
    });
}

}  // namespace
}  // namespace ovrgen
