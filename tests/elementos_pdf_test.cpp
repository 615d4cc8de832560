/*
 * Lays out small pages of words in memory, turns them into lines with LineasDePaginas, groups
 * those with Elementos and checks which lines join and what kind each element is. Most cases go
 * through Formas, which calls De to build the elements and Forma to flatten each into one string,
 * so an expectation shows kind, text and order together. Bordes has to see the same lines that
 * Elementos gets, since the fit of a word depends on where full lines end. Cases that need margin
 * numbers, another font size or the element's flags call the steps themselves. The last test feeds
 * hand-made elements to AvisosDeElementos, with no page at all.
 */
#include "elementos_pdf.h"

#include <gtest/gtest.h>

#include "paginas_de_prueba.h"

namespace ovrgen {
namespace {

// The block of text of these tests: lines of 60 characters from x 72 to 402, 16 points apart.
constexpr double kIzquierda = 72;
constexpr double kLinea = 16;
const std::string kLlena(60 - 1, 'x');  // with a blank after it, a line's whole width

// The added line must stay the last element and one of its own, because pop_back drops it unseen.
// At y 700 it lies far below the tests' lines, so it joins none of them; a text reaching down near
// it would lose its own last element instead.
std::vector<ElementoPdf> De(const std::vector<LineaDePrueba>& texto) {
    std::vector<LineaDePrueba> con = texto;
    // A full line, far below, so that the text block's right edge is where full lines end.
    con.push_back({kIzquierda, 700, kLlena + "x"});
    const std::vector<LineaPdf> lineas = LineasDePaginas({PaginaDe(con)});
    std::vector<ElementoPdf> elementos = Elementos(lineas, Bordes(lineas));
    elementos.pop_back();
    return elementos;
}

// Topics, sub-items and outcomes get a prefix of one letter and a colon, while plain text comes
// back bare. The other fields, such as juntadoSinMarca, do not show here, so a test of them must
// look at the elements.
std::string Forma(const ElementoPdf& e) {
    switch (e.tipo) {
        case TipoElemento::Topico:
            return "T:" + e.texto;
        case TipoElemento::Subtema:
            return "S:" + e.texto;
        case TipoElemento::Resultado:
            return "R:" + e.texto;
        case TipoElemento::Texto:
            break;
    }
    return e.texto;
}

std::vector<std::string> Formas(const std::vector<LineaDePrueba>& texto) {
    std::vector<std::string> formas;
    for (const ElementoPdf& e : De(texto)) formas.push_back(Forma(e));
    return formas;
}

// Lines one under the other from y 100, each at its left edge.
std::vector<LineaDePrueba> Lineas(const std::vector<std::pair<double, std::string>>& lineas) {
    // The size is read before the line is added, so the first line lies at y 100, the second at
    // 116 and the third at 132. Even spacing keeps paragraph gaps out of the cases that use this.
    std::vector<LineaDePrueba> texto;
    for (const auto& [izquierda, t] : lineas)
        texto.push_back({izquierda, 100 + kLinea * static_cast<double>(texto.size()), t});
    return texto;
}

TEST(Elementos, KnowsListMarkersOfAnyGlyphAndListNumbers) {
    struct Caso {
        std::string linea;
        std::string forma;
    };
    // Each line is laid out on a page of its own, so no case's marker affects another's. The '|'
    // parts the marker from its text and never reaches the result: where the marker is not taken
    // as one, a blank stands there, as in "x not a marker".
    const Caso casos[] = {
        {"\xE2\x80\xA2|Sorting", "T:Sorting"},
        {"\xEF\x82\xB7|Sorting", "T:Sorting"},  // Symbol's bullet, a private-use glyph
        {"\xC2\x88|Sorting", "T:Sorting"},      // a bitmap font's bullet
        {"\xE2\x96\xAA|Sorting", "T:Sorting"},
        {"-|Sorting", "T:Sorting"},
        {"12.|Evaluate designs", "R:Evaluate designs"},
        {"3)|Evaluate designs", "R:Evaluate designs"},
        {"10.Evaluate designs", "R:Evaluate designs"},  // the number touches its text
        {"1.1|SE/Software Design", "SE/Software Design"},
        {"\xE2\x80\x9C|quoted", "\xE2\x80\x9C quoted"},  // a quote begins text
        {"x|not a marker", "x not a marker"},
        {"1.5|times faster", "1.5 times faster"},
        {"\xE2\x80\xA2", "\xE2\x80\xA2"},  // a bullet alone is text
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Formas({{kIzquierda, 100, c.linea}}), std::vector<std::string>{c.forma})
            << c.linea;
}

// Only the distance differs between the two halves. With 60 characters over 330 points a character
// takes 5.5, so "2" at x 72 ends near 77.5 and "Systems" at 92 leaves about 14 points, and the
// number goes. An ordinary blank keeps "2 Systems" whole.
TEST(Elementos, AHeadingLosesItsSectionNumberBeforeAnEm) {
    std::vector<LineaDePrueba> texto = {{kIzquierda, 100, "2"}, {kIzquierda + 20, 100, "Systems"}};
    EXPECT_EQ(Formas(texto), std::vector<std::string>{"Systems"});
    EXPECT_EQ(Formas({{kIzquierda, 100, "2 Systems"}}), std::vector<std::string>{"2 Systems"});
}

TEST(Elementos, ALineGoesOnUnlessTheLineBeforeEndedByChoice) {
    struct Caso {
        const char* que;
        std::vector<std::pair<double, std::string>> lineas;
        std::vector<std::string> formas;
    };
    // The fit is counted in the 60 characters of a full line. After 40 characters, a blank and
    // "next" make 45, which would have fitted, so the line ended there by choice. After 50, a
    // blank and "continuation" make 63, so the word had to wrap and the lines join.
    const Caso casos[] = {
        {"a full line goes on", {{kIzquierda, kLlena}, {kIzquierda, "end"}}, {kLlena + " end"}},
        {"a short line ended",
         {{kIzquierda, "Topics:"}, {kIzquierda, "[Core-Tier1]"}},
         {"Topics:", "[Core-Tier1]"}},
        {"a word that would have fitted",
         {{kIzquierda, std::string(40, 'x')}, {kIzquierda, "next"}},
         {std::string(40, 'x'), "next"}},
        {"a word too long for the line's end",
         {{kIzquierda, std::string(50, 'x')}, {kIzquierda, "continuation"}},
         {std::string(50, 'x') + " continuation"}},
        {"an item's lines at its text's indentation",
         {{kIzquierda, "\xE2\x80\xA2|" + std::string(55, 'x')},
          {kIzquierda + kTextoTrasMarca, "continued"}},
         {"T:" + std::string(55, 'x') + " continued"}},
        {"a marker always begins an item",
         {{kIzquierda, "1.|" + kLlena.substr(3)}, {kIzquierda, "2.|Next"}},
         {"R:" + kLlena.substr(3), "R:Next"}},
        {"another indentation begins another element (an item, in a text without bullets)",
         {{kIzquierda, kLlena}, {kIzquierda + 40, "indented"}},
         {kLlena, "T:indented"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Formas(Lineas(c.lineas)), c.formas) << c.que;
}

// In both halves the second line's first word would not fit after the full line, so by the fit
// alone the two would join. The gap of 30 points instead of 16, or the taller words at the usual
// spacing, is what parts them.
TEST(Elementos, AParagraphsGapOrAnotherSizeBeginsAnotherElement) {
    std::vector<LineaDePrueba> hueco = {{kIzquierda, 100, kLlena}, {kIzquierda, 130, "after"}};
    EXPECT_EQ(Formas(hueco), (std::vector<std::string>{kLlena, "after"}));
    PaginaPdf pagina = PaginaDe({{kIzquierda, 100, kLlena}});
    for (PalabraPdf& p : PalabrasDe(kIzquierda, 116, "Heading")) {
        p.abajo += 6;  // a larger font
        pagina.palabras.push_back(p);
    }
    const std::vector<LineaPdf> lineas = LineasDePaginas({pagina});
    EXPECT_EQ(Elementos(lineas, Bordes(lineas)).size(), 2u);
}

TEST(Elementos, MakesWordsBrokenByAHyphenWhole) {
    struct Caso {
        std::string fin;  // the broken line's last word
        std::string siguiente;
        std::string palabra;
    };
    // The hyphen goes in the first two cases and stays in the other four.
    const Caso casos[] = {
        {"ap-", "propriate", "appropriate"},
        {"[Applica-", "tion]", "[Application]"},
        {"Go-Back-", "N", "Go-Back-N"},
        {"32-", "bit", "32-bit"},
        {"Stop-", "and-Wait", "Stop-and-Wait"},
        {"trade-", "offs", "trade-offs"},  // the document writes it so elsewhere
    };
    for (const Caso& c : casos) {
        // The filler makes the broken line exactly 60 characters long: for "ap-", 56 of filler, a
        // blank and 3. The third line's indentation keeps it a separate element, hence the two
        // expected, and it supplies the "trade-offs" that the last case relies on.
        const std::string linea = kLlena.substr(0, 59 - c.fin.size()) + " " + c.fin;
        const auto lineas = Lineas({{kIzquierda, linea},
                                    {kIzquierda, c.siguiente + " end"},
                                    {kIzquierda + 100, "and trade-offs too"}});
        const std::vector<std::string> formas = Formas(lineas);
        ASSERT_EQ(formas.size(), 2u) << c.fin;
        EXPECT_EQ(formas[0], kLlena.substr(0, 59 - c.fin.size()) + " " + c.palabra + " end")
            << c.fin;
    }
}

// The glyph changes halfway while the columns stay, so the kind must come from the column. The
// last item stands one point right of the other inner one and must still count as the same level.
TEST(Elementos, BulletsAreTopicsOrSubItemsByTheirColumn) {
    const auto lineas = Lineas({{kIzquierda + 10, "\xEF\x82\xB7|Outer"},
                                {kIzquierda + 30, "\xEF\x82\xB7|Inner"},
                                {kIzquierda + 10, "o|Outer again"},
                                {kIzquierda + 31, "o|Inner again"}});
    EXPECT_EQ(Formas(lineas),
              (std::vector<std::string>{"T:Outer", "S:Inner", "T:Outer again", "S:Inner again"}));
}

// The indentation alone gives the levels: x 72 is text, 92 a topic and 112 a sub-item. The flag is
// expected only on the element joined from two lines, since that joining rests on the fit and no
// marker confirms it.
TEST(Elementos, WithoutBulletsAsTextIndentedElementsAreItems) {
    const auto lineas = Lineas({{kIzquierda, "Topics:"},
                                {kIzquierda + 20, "Outer"},
                                {kIzquierda + 40, std::string(55, 'x')},
                                {kIzquierda + 40, "wrapped"},
                                {kIzquierda + 20, "Outer again"},
                                {kIzquierda, "Learning Outcomes:"}});
    const std::vector<ElementoPdf> elementos = De(lineas);
    std::vector<std::string> formas;
    for (const ElementoPdf& e : elementos) formas.push_back(Forma(e));
    EXPECT_EQ(formas, (std::vector<std::string>{"Topics:", "T:Outer",
                                                "S:" + std::string(55, 'x') + " wrapped",
                                                "T:Outer again", "Learning Outcomes:"}));
    EXPECT_TRUE(elementos[2].juntadoSinMarca);
    EXPECT_FALSE(elementos[1].juntadoSinMarca);
}

// A browser draws the bullets and numbers each paragraph and item in the margin: the numbers say
// where each item begins, though an item's last line is too full for the next one's first word.
TEST(Elementos, WhereTheMarginNumbersTheElementsANumberBeginsEach) {
    std::vector<LineaPdf> lineas = LineasDePaginas({PaginaDe(Lineas({
        {kIzquierda, "Introduction"},
        {kIzquierda, "Scope"},
        {kIzquierda, "Topics:"},
        {kIzquierda + 20, std::string(50, 'x')},
        {kIzquierda + 20, "wrapped"},
        {kIzquierda + 20, "concrete trees"},
        {kIzquierda + 20, std::string(50, 'y')},
        {kIzquierda + 20, "wrapped"},
        {kIzquierda, kLlena + "x"},
    }))});
    // One entry for each of the nine lines above, as the loop indexes both together; -1 stands on
    // the two wrapped lines, which carry no number.
    const long numeros[] = {39, 40, 41, 42, -1, 43, 44, -1, 45};
    for (std::size_t k = 0; k < lineas.size(); ++k) lineas[k].numeroDeMargen = numeros[k];
    std::vector<std::string> formas;
    for (const ElementoPdf& e : Elementos(lineas, Bordes(lineas))) formas.push_back(Forma(e));
    EXPECT_EQ(formas,
              (std::vector<std::string>{
                  "Introduction", "Scope", "Topics:", "T:" + std::string(50, 'x') + " wrapped",
                  "T:concrete trees", "T:" + std::string(50, 'y') + " wrapped", kLlena + "x"}));
    // Numbers of every line give no such sign: the full line goes on as the fit says.
    for (std::size_t k = 0; k < lineas.size(); ++k) lineas[k].numeroDeMargen = long(k) + 1;
    // One element fewer than before: "concrete trees", a blank and the 50 y's make 65 characters,
    // which from x 92 run past the right edge at 402, so by the fit they join into one item.
    EXPECT_EQ(Elementos(lineas, Bordes(lineas)).size(), 6u);
}

TEST(AvisosDeElementos, NamesWhatTheRulesCannotRead) {
    auto elemento = [](TipoElemento tipo, std::string texto, bool encabezado = false) {
        ElementoPdf e;
        e.tipo = tipo;
        e.texto = std::move(texto);
        e.encabezado = encabezado;
        return e;
    };
    // The line in a warning is the element's place in this list, counted from 1. "[Core-Tier2]"
    // and the paragraph after the outcomes are plain text too, yet neither is counted as a stray
    // line, and the '/' of "SE/Software Design" is accepted as a unit header's.
    std::vector<ElementoPdf> elementos = {
        elemento(TipoElemento::Texto, "SE/Software Design", true),
        elemento(TipoElemento::Texto, "Topics:"),
        elemento(TipoElemento::Topico, "Sorting"),
        elemento(TipoElemento::Texto, "[Core-Tier2]"),
        elemento(TipoElemento::Texto, "a stray line"),
        elemento(TipoElemento::Texto, "Learning Outcomes:"),
        elemento(TipoElemento::Resultado, "Explain sorting. [Knowledge]"),
        elemento(TipoElemento::Texto, "a paragraph after the outcomes"),
        elemento(TipoElemento::Texto, "Design of Parallel/Distributed Systems", true),
    };
    elementos[2].juntadoSinMarca = true;
    EXPECT_EQ(AvisosDeElementos(elementos),
              (std::vector<std::string>{
                  "ovrgen: warning: 1 line under 'Topics:' begins no topic, sub-item or outcome, "
                  "and gives no row (line 5)",
                  "ovrgen: warning: 1 heading holds a '/' that no unit header takes: its unit "
                  "gives no row (line 9)",
                  "ovrgen: warning: 1 item whose bullet the PDF draws spans lines, told apart "
                  "only by where lines end: check it (line 3)"}));
    EXPECT_TRUE(AvisosDeElementos({}).empty());
}

}  // namespace
}  // namespace ovrgen
