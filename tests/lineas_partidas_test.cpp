// Wrapped elements: which line continues an element, and the joining that puts it back on one line,
// also against its plain reference (tests/referencia) on every short text.
#include "lineas_partidas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "referencia.h"
#include "todos_los_textos.h"

namespace ovrgen {
namespace {

// The number at the start of por is the rule that a row exercises, also where the answer is no.
// The answer depends on how the element ends, how the next line begins and whether empty lines
// stand between. A ".", "]" or ")" usually closes the element, but the "." of "e.g." and the ")"
// of "O(1)" do not.
TEST(ContinuaElemento, EachOfTheFourCasesAndWhatStopsThem) {
    struct Caso {
        std::string_view elemento;  // the element's line
        // Compared with what ElementoDe finds, because a level tag on the next line continues a
        // numbered outcome and not a bullet.
        bool resultado;             // which is a numbered outcome
        std::string_view linea;
        bool continua;
        const char* por;
        // False when empty lines stand between the two. A small letter still joins then, but a
        // capital or a digit needs a further sign: the element is a bullet alone or ends in "and",
        // "as", a comma or a hyphen, or the line carries a level tag that the outcome before it
        // lacks.
        bool directa = true;  // the line follows the element directly
    };
    // Rule 3 follows the last bracket left open, and its own kind must close it. In "Cohesion
    // [see] (the" the "[" is closed already, so "[see notes]" does not close the "(" that is open.
    // An element's line is refused even where it holds the right bracket, since the next outcome
    // would vanish into the one before.
    const Caso casos[] = {
        // 1. A small letter goes on with the sentence...
        {"1. Explain the use of big O", true, "notation. 41", true, "1: small letter"},
        {"\x95 Design principles: cohesion", false, "and coupling 14", true, "1: in a topic"},
        {"o information hiding in", false, "small modules 15", true, "1: in a sub-item"},
        {"\x95 Trade-", false, "offs of design 14", true, "1: after a hyphen"},
        {"\x95 Choose a", false, "and/or b 14", true, "1: the unit header's slash, no area code"},
        {"\x95 Cohesion", false, "or coupling 14", true, "1: a word beginning with o"},
        {"\x95 Cohesion", false, "o Coupling 14", false, "1: the sub-item's o and blank"},
        {"\x95 Cohesion", false, "o", true, "1: a lone o holds no blank"},
        {"1. Explain the use of big O notation.", true, "next line 41", false, "1: ends in ."},
        {"1. Explain it. [Knowledge]", true, "next line 41", false, "1: ends in ]"},
        {"\x95 Cohesion (intro)", false, "next line 41", false, "1: ends in )"},
        {"\x95 Sorting in O(n log n)", false, "time and space 41", true, "1: ) of a formula"},
        {"\x95 Sorting in O(1)", false, "Extra space 41", true, "4: ) of a formula"},
        {"\x95 Sorting (see 3.4)", false, "extra notes 41", false, "1: ) of a remark"},
        {"2. Describe it, e.g.", true, "the paths. 41", true, "1: the . of e.g."},
        {"2. Describe it, i.e.", true, "Dijkstra-style paths. 41", true, "4: the . of i.e."},
        {"2. Describe the tree.", true, "Dijkstra-style paths. 41", false, "4: a full stop"},
        {"\x95 Cohesion", false, "Coupling 14", true, "4, not 1: a capital letter"},
        {"\x95 Cohesion", false, "\xE9t\xE9 14", true, "4, not 1: ASCII letters only"},
        {"\x95 Cohesion", false, "2. Explain it 14", false, "1: a digit"},
        // 2. ...an outcome's level tag on the next line...
        {"1. Explain big O notation.", true, "[Knowledge] 41", true, "2: a tag in brackets"},
        {"1. Explain big O notation.", true, "(knowledge) 41", true, "2: a tag in parentheses"},
        {"1. Explain big O notation", true, "[Application, Evaluation]", true, "2: no number"},
        {"\x95 Cohesion", false, "[Knowledge] 41", false, "2: only after an outcome"},
        {"1. Explain it. [Knowledge]", true, "[Application] 41", false, "2: ends in ]"},
        {"1. Explain it (see notes)", true, "(knowledge) 41", false, "2: ends in )"},
        {"6. Compare them. (na\xEF"
         "ve)",
         true, "[Evaluation] 41", true, "2: [ after a remark"},
        {"2. Justify it: 1) lists, 2)", true, "common ones. 41", true, "1: ) closes nothing"},
        {"2. Justify it: 1) lists, 2)", true, "[Knowledge] 41", true, "2: ) closes nothing"},
        {"1. Explain it.", true, "[Core-Tier2] 41", false, "2: a tier marker"},
        {"1. Explain it.", true, "[2 Core-Tier1 hours] 41", false, "2: hours"},
        {"1. Explain it.", true, "[Elective] 41", false, "2: an elective marker"},
        {"1. Explain it.", true, "", false, "an empty line continues nothing"},
        // 3. ...or a bracket left open closes on it.
        {"2. Compare two designs. [Application,", true, "Evaluation] 17", true, "3: [ ]"},
        {"\x95 Topic; [Halvek: Why is this", false, "Listed? ] 17", true, "3: in a topic"},
        {"\x95 Cohesion (see the", false, "Notes) 17", true, "3: ( )"},
        {"\x95 Cohesion (see the", false, "[see notes] 17", false, "3: the other bracket"},
        {"\x95 Cohesion [see] (the", false, "[see notes] 17", false, "3: [ closed already"},
        {"\x95 Cohesion ] [", false, "Notes] 17", true, "3: the last [ counts"},
        {"\x95 Cohesion [a] b", false, "[see notes] 17", false, "3: nothing open"},
        {"1. Explain it (see", true, "2. Name it (knowledge) 17", false, "3: an element's line"},
        {"\x95 Cohesion [see", false, "\x95 Notes] 17", false, "3: a bullet's line"},
        // 4. ...or the sentence goes on with a capital or a digit.
        {"4. Compare Go-Back-N and", true, "Selective Repeat. [Evaluation] 41", true, "4: capital"},
        {"1. Protect it with a", true, "32-bit sequence number. 41", true, "4: a digit"},
        {"o information hiding in", false, "Java modules 15", true, "4: in a sub-item"},
        {"1. Explain it.", true, "Selective Repeat 41", false, "4: ends in ."},
        {"1. Explain it (see notes)", true, "Selective Repeat 41", false, "4: ends in )"},
        {"\x95 Cohesion", false, "Learning Outcomes: 41", false, "4: a heading"},
        {"\x95 Cohesion", false, "SE/Software Design 41", false, "4: a unit header"},
        {"\x95 Cohesion", false, "Topics: 41", false, "4: the topics heading"},
        {"\x95 Cohesion", false, "41", false, "4: a number alone"},
        {"\x95 Cohesion", false, "12 41", false, "4: a number alone, and its margin number"},
        {"\x95 Cohesion", false, "Coupling 14", false, "4: after an empty line", false},
        {"4. Compare Go-Back-N and", true, "Selective Repeat. 41", true, "4: and, past empty", false},
        {"\x95 Tests of Two-", false, "Phase Locking 41", true, "4: a hyphen, past empty", false},
        {"\x95 Tests, such as", false, "Go-Back-N 41", true, "4: as, past empty", false},
        {"\x95 Tests of data,", false, "Go-Back-N 41", true, "4: a comma, past empty", false},
        {"\x95 Tests of Android", false, "Go-Back-N 41", false, "4: a word that ends", false},
        {"2. Define the cases of types in Java 40", true, "Two-Phase Locking. [Application] 41",
         true, "4: the tag, past empty", false},
        {"\x95 Cases of types in Java 40", false, "Two-Phase Locking. [Application] 41", false,
         "4: the tag, past empty, after an outcome only", false},
        {"2. Use it. [Knowledge]", true, "Then more. [Application] 41", false,
         "4: the tag, past empty, after an outcome without one", false},
        {"2. Do it. [Application,", true, "Running Header 41", false, "4: [ open", false},
        {"\x95", false,
         "\x93"
         "Classic\x94 objects 14",
         true, "6: a bullet alone", false},
        {"\x95", false, "Topics: 14", false, "6: a heading", false},
        {"\x95", false, "SE/Software Design 14", false, "6: a unit header", false},
        {"\x95", false, "[Elective] 14", false, "6: a tier marker", false},
        {"1. Explain big O", true, "notation. 41", true, "1: after an empty line too", false},
    };
    for (const Caso& c : casos) {
        const Elemento elemento = ElementoDe(LeerLinea(c.elemento));
        EXPECT_EQ(elemento.resultado, c.resultado) << c.elemento;
        // No Disposicion is passed, so these rows run without a known layout and the indentation
        // rule, case 5, has no part in them.
        EXPECT_EQ(ContinuaElemento(elemento, LeerLinea(c.linea), c.directa), c.continua)
            << c.por << ": «" << c.elemento << "» then «" << c.linea << "»";
    }
}

// A list label alone, and the line with text after it that is its text: what --prepare joins and
// the warnings count.
TEST(EsEtiquetaSola, LabelsAloneAndTheTextsTheyTake) {
    // A label may carry its margin number, as in "o 14" and "12. 40", and still be alone. A lone
    // "o" counts here although LeerLinea gives it Minuscula. A number needs its "." and fewer than
    // four digits: "12" and "1234." are no labels.
    const std::pair<std::string_view, bool> etiquetas[] = {
        {"\x95", true},  {"o", true},    {"o 14", true},     {"12.", true},  {"12. 40", true},
        {"1234.", false}, {"12", false},  {"12. Do it", false}, {"ok", false}, {"\x95 A", false},
        {"", false},      {".", false},
    };
    for (const auto& [linea, sola] : etiquetas)
        EXPECT_EQ(EsEtiquetaSola(LeerLinea(linea)), sola) << linea;
    // Running text is accepted whether it begins with a capital, a small letter or a quotation
    // mark. Lines with a role of their own are refused, because joined behind a label they would
    // no longer begin a line. The literal "\x93" "Classic" is split because C is a hexadecimal
    // digit and would be read as part of the escape.
    const std::pair<std::string_view, bool> textos[] = {
        {"Explain big O notation. [Knowledge] 41", true},
        {"probabilistic protocols 41", true},
        {"\x93" "Classic\x94 objects", true},
        {"\x95 Cohesion", false},
        {"2. Explain it.", false},
        {"o", false},
        {"3.", false},
        {"SE/Software Design 41", false},
        {"Topics:", false},
        {"Learning Outcomes:", false},
        {"[Core-Tier2]", false},
        {"[3 hours]", false},
        {"41", false},
        {"", false},
    };
    for (const auto& [linea, texto] : textos)
        EXPECT_EQ(EsTextoDeEtiqueta(LeerLinea(linea)), texto) << linea;
}

// The element's string changes in place. From "offs of design   14  " it gets "offs of design",
// and the final "-" of "Trade-" is kept, which gives "Trade-offs". The elements in the table carry
// no margin number of their own; one left in would end up in the middle of the sentence.
TEST(AgregarContinuacion, OneBlankNoneAfterAHyphenAndNoMarginNumber) {
    struct Caso {
        std::string elemento;
        std::string_view linea;
        std::string_view unido;
    };
    const Caso casos[] = {
        {"1. Explain the use of big O", "notation. 41", "1. Explain the use of big O notation."},
        {"\x95 Trade-", "offs of design   14  ", "\x95 Trade-offs of design"},
        {"1. Explain it.", "[Knowledge]", "1. Explain it. [Knowledge]"},
    };
    // Each case is copied, since AgregarContinuacion writes to c.elemento and the table is const.
    for (Caso c : casos) {
        AgregarContinuacion(c.elemento, LeerLinea(c.linea));
        EXPECT_EQ(c.elemento, c.unido) << c.linea;
    }
}

// The count of line ends must not change: a continuation moves up and leaves its own line empty,
// so later lines keep their index, by which a Disposicion is matched to its line. The joined line
// takes the last margin number met in the chain: 40, 41, 42 gives 42, and 10, 11, none gives 11.
TEST(UnirLineasPartidas, JoinsOntoTheElementsLineAndLeavesTheContinuationEmpty) {
    struct Caso {
        const char* como;
        std::string_view texto;
        std::string_view unido;
    };
    // Rows whose two texts are equal show what must be left alone. A hyphen has two outcomes:
    // "Trade-" keeps it before "offs", but a level tag cut as "[Applica-" and "tion]" loses it, so
    // that "[Application]" is whole. Where the last line has no line end, "two 11" moves up and
    // the CR LF that stood between the lines is what remains.
    const Caso casos[] = {
        {"the margin number of the continuation is carried",
         "1. Explain the use of big O 40\r\nnotation. 41\r\n",
         "1. Explain the use of big O notation. 41\r\n\r\n"},
        {"the element's number is kept when the continuation has none",
         "1. Explain big O notation. 40\r\n[Knowledge]\r\n",
         "1. Explain big O notation. [Knowledge] 40\r\n\r\n"},
        {"neither has a number", "1. Explain big O notation.\r\n[Knowledge]\r\nx\r\n",
         "1. Explain big O notation. [Knowledge]\r\n\r\nx\r\n"},
        {"a chain of three lines: each joined line is an element",
         "1. Explain the use 40\r\nof big O notation. 41\r\n[Knowledge] 42\r\n[Core-Tier2] 43\r\n",
         "1. Explain the use of big O notation. [Knowledge] 42\r\n\r\n\r\n[Core-Tier2] 43\r\n"},
        {"a chain whose middle line has no number", "\x95 One 10\r\ntwo\r\nthree 12\r\n",
         "\x95 One two three 12\r\n\r\n\r\n"},
        {"a chain whose last line has no number", "\x95 One 10\r\ntwo 11\r\nthree\r\n",
         "\x95 One two three 11\r\n\r\n\r\n"},
        {"a bullet alone, past the empty lines of a page break",
         "\x95 40\r\n\r\n\r\nClassic objects 43\r\n", "\x95 Classic objects 43\r\n\r\n\r\n\r\n"},
        {"the hyphen joins without a blank", "\x95 Trade- 13\r\noffs of design 14\r\n",
         "\x95 Trade-offs of design 14\r\n\r\n"},
        {"a two-level tag cut in two",
         "2. Compare two designs. [Application, 16\r\nEvaluation] 17\r\n3. Next one. 18\r\n",
         "2. Compare two designs. [Application, Evaluation] 17\r\n\r\n3. Next one. 18\r\n"},
        {"what the unit-header rule would take is joined too",
         "\x95 Choose a protocol 20\r\nand/or a format 21\r\n",
         "\x95 Choose a protocol and/or a format 21\r\n\r\n"},
        {"a sub-item is never a continuation",
         "\x95 Design principles 20\r\no cohesion 21\r\no coupling 22\r\n",
         "\x95 Design principles 20\r\no cohesion 21\r\no coupling 22\r\n"},
        {"a sub-item is an element, and is continued",
         "o information hiding in 21\r\nsmall modules 22\r\n",
         "o information hiding in small modules 22\r\n\r\n"},
        {"a line that is no element is continued by nothing",
         "Learning Outcomes: 30\r\nnotes 31\r\nThe area 32\r\n[Knowledge] 33\r\n",
         "Learning Outcomes: 30\r\nnotes 31\r\nThe area 32\r\n[Knowledge] 33\r\n"},
        {"an empty line is looked past, and stays", "\x95 One 10\r\n\r\ntwo 12\r\n",
         "\x95 One two 12\r\n\r\n\r\n"},
        {"a capital after an empty line is not joined", "\x95 One 10\r\n\r\nTwo 12\r\n",
         "\x95 One 10\r\n\r\nTwo 12\r\n"},
        {"empty lines after an element that nothing continues stay",
         "\x95 One 10\r\n\r\n\r\n\x95 Two 12\r\n", "\x95 One 10\r\n\r\n\r\n\x95 Two 12\r\n"},
        {"empty lines after a joined element stay after it",
         "\x95 One 10\r\ntwo 11\r\n\r\nThree 13\r\n", "\x95 One two 11\r\n\r\n\r\nThree 13\r\n"},
        {"a capital goes on with the sentence (rule 4)",
         "4. Compare Go-Back-N and 10\r\nSelective Repeat. [Evaluation] 11\r\n",
         "4. Compare Go-Back-N and Selective Repeat. [Evaluation] 11\r\n\r\n"},
        {"a level tag cut by a hyphen is made whole",
         "1. Use a stack. [Applica- 10\r\ntion] 11\r\n",
         "1. Use a stack. [Application] 11\r\n\r\n"},
        {"padding before the element's number goes with the join", "\x95 One     10\r\ntwo\r\n",
         "\x95 One two 10\r\n\r\n"},
        {"the last line without a line end stays without one", "\x95 One 10\r\ntwo 11",
         "\x95 One two 11\r\n"},
        {"an element on the last line", "x\r\n\x95 One 10", "x\r\n\x95 One 10"},
        {"an element that closes the bracket keeps its own line (rule 3)",
         "1. Explain it (see 10\r\n2. Name it (knowledge) 11\r\n3. Next. 12\r\n",
         "1. Explain it (see 10\r\n2. Name it (knowledge) 11\r\n3. Next. 12\r\n"},
        {"no line end at all", "", ""},
        {"line ends only", "\r\n\r\n", "\r\n\r\n"},
    };
    for (const Caso& c : casos) {
        const std::string unido = UnirLineasPartidas(c.texto);
        EXPECT_EQ(unido, c.unido) << c.como;
        // Joined text has nothing more to join.
        EXPECT_EQ(UnirLineasPartidas(unido), unido) << c.como;
    }
}

// Every text of up to six atoms over the bytes that the rule looks at: a digit, ".", the blank,
// "-", both brackets of both kinds, "o", the bullet 0x95, a small letter, a capital and the line
// end CR LF (5.2 million texts). Each is joined as the plain version, line by line, joins it, and
// what is joined has nothing more to join.
// A page break between an element and a capital line, told by the preparation, joins them across
// the empty lines that the break and the emptied running header and footer leave.
TEST(UnirLineasPartidas, JoinsACapitalAcrossAPageBreak) {
    const std::string_view texto = "1. Protect it by its 10\r\n\r\n\r\n32-bit number. 14\r\n";
    // One entry for each of the four lines, by index; a default entry tells of no page break.
    std::vector<Disposicion> disposiciones(4);
    // Without the flag nothing joins: the line begins with a digit past empty lines, and "its" is
    // not taken as a sign that the sentence goes on.
    EXPECT_EQ(UnirLineasPartidas(texto, &disposiciones), texto);
    // The flag goes on the first line of text after the break, index 3, not on the element before
    // it.
    disposiciones[3].trasSalto = true;
    const std::string unido = UnirLineasPartidas(texto, &disposiciones);
    // The number 14 replaces 10, and all four line ends are still there: one after the joined line
    // and three for lines now empty.
    EXPECT_EQ(unido, "1. Protect it by its 32-bit number. 14\r\n\r\n\r\n\r\n");
    EXPECT_EQ(UnirLineasPartidas(unido), unido);
    // A running header that was not recognised ends with no ".", "]" or ")": not joined.
    const std::string_view cabecera = "\x95 Static 10\r\n\r\nOutline of Study Units\r\n";
    // This text has three lines, so the vector shrinks to three fresh entries, which also drops
    // the flag set above.
    disposiciones.assign(3, Disposicion{});
    disposiciones[2].trasSalto = true;
    EXPECT_EQ(UnirLineasPartidas(cabecera, &disposiciones), cabecera);
}

// Case 5: where the layout is known, a line indented past the element's bullet or number
// continues it, whatever it begins with and however the element ends, but for a level tag.
TEST(ContinuaElemento, AnIndentedLineContinuesWhereTheLayoutIsKnown) {
    struct Caso {
        std::string_view elemento;
        // Column of the element's bullet or number. The line must begin clearly further right:
        // from 1 to 4 continues the element, from 1 to 2 does not.
        std::size_t columnaElemento;
        std::string_view linea;
        std::size_t columna;
        bool continua;
        const char* por;
    };
    // Indentation overrides how the element ends: after "Describe it." and after "O(n log n)" the
    // line still joins. A finished level tag still stops it, and so does what the line itself is:
    // the last five rows stand at column 4 against 0 and are refused all the same.
    const Caso casos[] = {
        {"2. Describe it.", 1, "Dijkstra-style paths. [Knowledge] 163", 4, true, "after ."},
        {"\x95 Tests in O(n log n)", 0, "time and O(1) space 67", 4, true, "after )"},
        {"6. Compare them. (na\xEF"
         "ve)",
         0, "[Evaluation] 170", 4, true, "a tag after )"},
        {"o queries in O(1) extra", 4, "space 69", 8, true, "a sub-item"},
        {"2. Describe it.", 1, "Dijkstra-style paths. 163", 2, false, "not past the number"},
        {"1. Explain it. [Knowledge]", 1, "Next paragraph 163", 4, false, "after a level tag"},
        {"\x95 Tests", 0, "o queries 69", 4, false, "an element"},
        {"\x95 Tests", 0, "Learning Outcomes: 69", 4, false, "a heading"},
        {"\x95 Tests", 0, "[Core-Tier2] 69", 4, false, "a tier marker"},
        {"\x95 Tests", 0, "SE/Design 69", 4, false, "a unit header"},
        {"\x95 Tests", 0, "69", 4, false, "a number alone"},
    };
    for (const Caso& c : casos) {
        Elemento elemento = ElementoDe(LeerLinea(c.elemento));
        // The strings carry no leading blanks, so ElementoDe cannot learn the column from the
        // line; it is set here afterwards.
        elemento.sangria = c.columnaElemento;
        Disposicion disposicion;
        disposicion.sangria = c.columna;
        EXPECT_EQ(ContinuaElemento(elemento, LeerLinea(c.linea), true, disposicion), c.continua)
            << c.por << ": «" << c.elemento << "» then «" << c.linea << "»";
        // Without the layout, a capital after a full stop continues nothing.
        if (c.linea[0] >= 'A' && c.linea[0] <= 'Z' && c.continua) {
            // One row gets here, "Dijkstra-style paths." after "Describe it."; the other lines
            // that continue begin with a small letter or a bracket. The look at linea[0] needs a
            // table without empty lines.
            EXPECT_FALSE(ContinuaElemento(elemento, LeerLinea(c.linea))) << c.por;
        }
    }
}

// The plain version is the yardstick: a change of the rule has to be made in both, or the short
// texts where they part are reported here.
TEST(UnirLineasPartidas, SameAsThePlainVersionOnEveryShortText) {
    // CR LF is one atom, so no text holds a lone CR or LF. Each atom added multiplies the work:
    // thirteen give 13^6 = 4,826,809 texts of six atoms, and a fourteenth would make that
    // 7,529,536.
    const std::vector<std::string> atomos = {"1", ".", " ",    "-", "(", ")",   "[",
                                             "]", "o", "\x95", "a", "A", "\r\n"};
    int fallos = 0;
    todos_los_textos::ParaCadaTexto(atomos, 6, [&](const std::string& texto) {
        const std::string unido = UnirLineasPartidas(texto);
        const std::string esperado = referencia::UnirLineasPartidas(texto);
        // A text that passes leaves here before any message is built. The second join runs only
        // when the first agrees with the plain version.
        if (unido == esperado && UnirLineasPartidas(unido) == unido) return true;
        // ADD_FAILURE records the failure and goes on; a fatal ASSERT macro returns without a
        // value and would not compile in a lambda that returns bool. PrintToString escapes the
        // line ends and the byte 0x95, which would be hard to read raw.
        ADD_FAILURE() << "input " << ::testing::PrintToString(texto) << " gives "
                      << ::testing::PrintToString(unido) << ", the plain version "
                      << ::testing::PrintToString(esperado) << ", joined again "
                      << ::testing::PrintToString(UnirLineasPartidas(unido));
        // The first nine failures return true like a text that passes; the tenth returns false,
        // the sign to stop.
        return ++fallos < 10;
    });
}

}  // namespace
}  // namespace ovrgen
