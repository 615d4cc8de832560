// A line read once: how it begins, its margin number and text, the padding before the number.
#include "linea.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ovrgen {
namespace {

// Three beginnings make an element: the bullet, the sub-item's "o " and a number with "." and a
// blank after it. So "1. Explain it 40" is Resultado, while "1.Explain it" and "12 Explain it" are
// Otro. A blank, tab or form feed in front wins over what follows it, so an indented "1. " is no
// element.
TEST(LeerLinea, HowTheLineBegins) {
    struct Caso {
        std::string_view linea;
        Comienzo comienzo;
        bool elemento;
    };
    const Caso casos[] = {
        {"\x95 Cohesion 13", Comienzo::Vineta, true},
        {"\x95", Comienzo::Vineta, true},
        {"o Information hiding 105", Comienzo::SubTema, true},
        {"or to the sample 128", Comienzo::Minuscula, false},  // a word, not the sub-item's "o "
        {"o", Comienzo::Minuscula, false},
        {"1. Explain it 40", Comienzo::Resultado, true},
        {"123. Explain it", Comienzo::Resultado, true},
        {"1.Explain it", Comienzo::Otro, false},
        {"3.4.1 of the outline", Comienzo::Otro, false},
        {"12 Explain it", Comienzo::Otro, false},
        {". Explain it", Comienzo::Otro, false},
        {"[Knowledge] 41", Comienzo::Corchete, false},
        {"(knowledge) 41", Comienzo::Parentesis, false},
        {"Topics: 41", Comienzo::Topicos, false},
        {"Topics 41", Comienzo::Otro, false},
        {"SE/Design 100", Comienzo::Otro, false},
        {"notation. 41", Comienzo::Minuscula, false},
        {" 1. Indented", Comienzo::Blanco, false},
        {"\t1. Indented", Comienzo::Blanco, false},
        {"\f\x95 After a page break", Comienzo::Blanco, false},
        {"\xE9t\xE9 14", Comienzo::Otro, false},
        {"", Comienzo::Vacia, false},
    };
    for (const Caso& c : casos) {
        const Linea linea = LeerLinea(c.linea);
        EXPECT_EQ(linea.comienzo, c.comienzo) << c.linea;
        EXPECT_EQ(linea.EsElemento(), c.elemento) << c.linea;
        // The field texto stays the whole line, margin number included; leaving that number out is
        // the work of Texto().
        EXPECT_EQ(linea.texto, c.linea);
    }
}

// The unit header's trigger: a "/" among the first four bytes, whatever comes before it.
TEST(LeerLinea, ASlashInTheFirstFourBytes) {
    // The fourth byte is the last that counts: the slash of "ABC/Name 7" stands there, that of
    // "ABCD/Name 7" one byte too late. "1/2 of it" passes too, so the trigger alone does not prove
    // a unit header.
    const std::string_view si[] = {"SE/Design 100", "/Unit 5", "ABC/Name 7", " SE/x", "1/2 of it"};
    const std::string_view no[] = {"ABCD/Name 7", "Design 100", "", "a b c d / e"};
    for (const std::string_view linea : si) EXPECT_TRUE(LeerLinea(linea).unidad) << linea;
    for (const std::string_view linea : no) EXPECT_FALSE(LeerLinea(linea).unidad) << linea;
}

TEST(LeerLinea, TheTextTheMarginNumberAndItsPadding) {
    struct Caso {
        std::string_view linea;
        std::string_view texto;
        std::string_view numero;
        // True when more than one blank or tab stands between text and number: " \t107" is padded,
        // "\t107" is not.
        bool relleno;
        // The last byte of the text once number and blanks are cut, or '\0' when no text is left.
        char final;
    };
    // In the Topic row the blank and tab at the end go first, then 12 is taken, then the tab
    // before it, which leaves a text ending in c. R105 stays whole because no blank parts its
    // digits from the R.
    const Caso casos[] = {
        {"1. Explain it. [Knowledge] 231", "1. Explain it. [Knowledge]", "231", false, ']'},
        {"1. Explain it. [Knowledge]", "1. Explain it. [Knowledge]", "", false, ']'},
        {"SE/Design        107   ", "SE/Design", "107", true, 'n'},
        {"SE/Design \t107", "SE/Design", "107", true, 'n'},
        {"SE/Design\t107", "SE/Design", "107", false, 'n'},
        {"\x95 Topic\t12\t ", "\x95 Topic", "12", false, 'c'},
        {"\x95 Store values in register R105", "\x95 Store values in register R105", "", false,
         '5'},
        {"\x95 Sort 16 items 104", "\x95 Sort 16 items", "104", false, 's'},
        {"2020", "2020", "", false, '0'},  // digits alone: nothing stands before them
        {" 41", "", "41", false, '\0'},    // a number with no text before it pads nothing
        {"      41", "", "41", false, '\0'},
        {"Evaluation]  ", "Evaluation]", "", false, ']'},
        {"Explain it. 12\r", "Explain it. 12\r", "", false, '\r'},  // a CR is no blank
        {"   ", "", "", false, '\0'},
        {"", "", "", false, '\0'},
    };
    for (const Caso& c : casos) {
        const Linea linea = LeerLinea(c.linea);
        EXPECT_EQ(linea.Texto(), c.texto) << c.linea;
        EXPECT_EQ(linea.Margen(), c.numero) << c.linea;
        EXPECT_EQ(linea.fin.TieneMargen(), !c.numero.empty()) << c.linea;
        EXPECT_EQ(linea.fin.Relleno(), c.relleno) << c.linea;
        EXPECT_EQ(linea.Final(), c.final) << c.linea;
        // LeerFin alone must end the text at the same byte as LeerLinea, or one line would be cut
        // in two ways.
        EXPECT_EQ(LeerFin(c.linea).finTexto, linea.fin.finTexto) << c.linea;
    }
}

// The huella answers exactly for the bytes that have a bit.
TEST(LeerLinea, TieneTellsTheBracketsApart) {
    // A level tag cut after its comma: "[" present and "]" absent is how a bracket left open shows
    // in the huella.
    const Linea linea = LeerLinea("2. Compare two designs. [Application, 17");
    EXPECT_TRUE(linea.Tiene('['));
    EXPECT_FALSE(linea.Tiene(']'));
    EXPECT_FALSE(linea.Tiene('('));
    EXPECT_TRUE(linea.Tiene(','));
}

}  // namespace
}  // namespace ovrgen
