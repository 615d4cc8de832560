// The page layout of --prepare over written lines and what the writing learnt of them (Renglon):
// the pages that its form feeds start, the bullets it saw and their indentation. The layout of
// whole documents is tested through Preparar too (preparar_test.cpp).
#include "maquetacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovrgen {
namespace {

// The text that Maquetar leaves for `texto` and `renglones`, and what it returns.
struct Maquetado {
    std::string texto;
    bool otraVez = false;
};

Maquetado MaquetarTexto(std::string texto, const std::vector<Renglon>& renglones,
                        const OpcionesPreparar& opciones = {}) {
    DocumentoPreparado d;
    d.texto = std::move(texto);
    const bool otraVez = Maquetar(d, renglones, opciones);
    return {d.texto, otraVez};
}

// A Renglon that starts a page.
Renglon Salto() {
    Renglon r;
    r.salto = true;
    return r;
}

// A Renglon of a bullet at the start of the text, at column `sangria`.
Renglon ConVineta(std::size_t sangria, char32_t glifo = U'\u2022', bool interior = false) {
    Renglon r;
    r.sangria = sangria;
    r.vineta = 0;
    r.glifo = glifo;
    r.interior = interior;
    return r;
}

// The example of the header: the writing, then the layout.
TEST(Maquetar, LaysOutWhatEscribirWindows1252Wrote) {
    DocumentoPreparado d;
    const std::vector<Renglon> renglones =
        EscribirWindows1252("- 1 -\n\xE2\x80\xA2   Topic 12\n", d);
    EXPECT_EQ(d.texto, "- 1 -\r\n\x95   Topic 12\r\n");
    EXPECT_FALSE(Maquetar(d, renglones, {}));
    EXPECT_EQ(d.texto, "\r\n\x95 Topic 12\r\n");
}

// Pages start where the writing saw a form feed: without one, the text is one page, and what
// recurs at the edges of pages, or a number alone at a page's edge, stays.
TEST(Maquetar, TakesThePagesFromTheFormFeedsTheWritingSaw) {
    const std::string cabeceras = "Atlas Draft 1\r\nx 1\r\nAtlas Draft 2\r\ny 2\r\n";
    EXPECT_EQ(MaquetarTexto(cabeceras, {}).texto, cabeceras);
    EXPECT_EQ(MaquetarTexto(cabeceras, {{}, {}, Salto()}).texto, "\r\nx 1\r\n\r\ny 2\r\n");
    const std::string numero = "a 1\r\n3\r\nb 2\r\n";
    EXPECT_EQ(MaquetarTexto(numero, {}).texto, numero);
    EXPECT_EQ(MaquetarTexto(numero, {{}, {}, Salto()}).texto, "a 1\r\n\r\nb 2\r\n");
}

// A bullet is one where the writing saw it at the start of the text; its level comes from the
// indentation where the bullets stand at two columns or more apart, from the glyph otherwise.
TEST(Maquetar, TakesTheBulletsAndTheirLevelsFromTheRenglones) {
    struct Caso {
        const char* como;
        std::string texto;
        std::vector<Renglon> renglones;
        std::string salida;
    };
    const std::string vinetas = "\x95   Topic\r\n\x95   Sub-item\r\n";
    const Caso casos[] = {
        {"two columns apart",
         vinetas,
         {ConVineta(0), ConVineta(4)},
         "\x95 Topic\r\no Sub-item\r\n"},
        {"one column apart, one glyph",
         vinetas,
         {ConVineta(0), ConVineta(1)},
         "\x95 Topic\r\n\x95 Sub-item\r\n"},
        {"another glyph",
         vinetas,
         {ConVineta(0), ConVineta(0, U'\u25AA')},
         "\x95 Topic\r\no Sub-item\r\n"},
        {"an inner bullet",
         vinetas,
         {ConVineta(0), ConVineta(0, U'\u2022', true)},
         "\x95 Topic\r\no Sub-item\r\n"},
        {"the indentation over the glyph",
         vinetas,
         {ConVineta(2, U'\u25AA'), ConVineta(6)},
         "\x95 Topic\r\no Sub-item\r\n"},
        {"no bullet the writing saw", vinetas, {}, vinetas},
        {"an en dash as a sub-item's bullet",
         "\x96  Sub-item\r\n",
         {ConVineta(0, U'\u2013', true)},
         "o Sub-item\r\n"},
        {"an en dash before a number alone",
         "\x96 100001\r\n",
         {ConVineta(0, U'\u2013', true)},
         "\x96 100001\r\n"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MaquetarTexto(c.texto, c.renglones).texto, c.salida) << c.como;
}

// A bullet after a line number in the left margin stands at the start once the number is off.
TEST(Maquetar, KeepsABulletBehindALineNumberThatGoes) {
    Renglon r;
    r.vineta = 4;
    r.glifo = U'\u2022';
    EXPECT_EQ(MaquetarTexto("9   \x95  a\r\n10  b\r\n11  c\r\n", {r}).texto,
              "\x95 a\r\nb\r\nc\r\n");
}

// --renumber empties the numbers alone, and numbers every line with text: in place of its margin
// number when most lines have one, after its text otherwise.
TEST(Maquetar, RenumbersOnlyWhenAsked) {
    struct Caso {
        std::string texto;
        std::string salida;
    };
    const Caso casos[] = {
        {"a 5\r\n42\r\nb 7\r\nc\r\n", "a 100001\r\n\r\nb 100003\r\nc 100004\r\n"},
        {"a\r\n\r\nb 7\r\n", "a 100001\r\n\r\nb 7 100003\r\n"},
        {"a 5\r\nb 6", "a 100001\r\nb 100002"},  // no line end at the close stays so
    };
    OpcionesPreparar renumerar;
    renumerar.renumerar = true;
    for (const Caso& c : casos) {
        EXPECT_EQ(MaquetarTexto(c.texto, {}).texto, c.texto);
        EXPECT_EQ(MaquetarTexto(c.texto, {}, renumerar).texto, c.salida) << c.texto;
    }
}

// The joining reads the page breaks and the indentation that the writing saw, and Maquetar
// returns true when what it empties leaves most lines beginning with a line number.
TEST(Maquetar, JoinsWithThePageBreaksAndTheIndentationOfTheRenglones) {
    OpcionesPreparar unir;
    unir.unirPartidas = true;
    const std::string salto = "1. Protect it by its 10\r\n\r\n\r\n32-bit number. 14\r\n";
    EXPECT_EQ(MaquetarTexto(salto, {}, unir).texto, salto);
    EXPECT_EQ(MaquetarTexto(salto, {{}, {}, Salto()}, unir).texto,
              "1. Protect it by its 32-bit number. 14\r\n\r\n\r\n\r\n");
    // A running header that ends with ")" but stands on another line too, digits aside, is no
    // continuation across the page break; the same line found once is.
    const std::string area = "Prose one. 1\r\nProse two. 2\r\nSystems Fundamentals (SF) 3\r\n"
                             "Prose three. 4\r\n\x95 Tests of Two-Phase Locking 5\r\n\r\n"
                             "Systems Fundamentals (SF) 7\r\n";
    const std::vector<Renglon> pagina = {{}, {}, {}, {}, {}, Salto(), {}};
    EXPECT_EQ(MaquetarTexto(area, pagina, unir).texto, area);
    std::string unica = area;
    unica.replace(unica.find("Systems"), 7, "Science");
    EXPECT_EQ(MaquetarTexto(unica, pagina, unir).texto,
              unica.substr(0, unica.find(" 5")) +
                  " Systems Fundamentals (SF) 7\r\n\r\n\r\n");

    const std::string sangria = "2. Describe it. 10\r\nDijkstra-style paths. [Knowledge] 11\r\n";
    Renglon elemento;
    elemento.sangria = 1;
    Renglon poco = elemento;
    poco.sangria = 2;
    Renglon pasado = elemento;
    pasado.sangria = 4;
    EXPECT_EQ(MaquetarTexto(sangria, {elemento, poco}, unir).texto, sangria);
    EXPECT_EQ(MaquetarTexto(sangria, {elemento, pasado}, unir).texto,
              "2. Describe it. Dijkstra-style paths. [Knowledge] 11\r\n\r\n");

    const std::string numeradas = "1. Explain a\r\nb\r\nc\r\nd.\r\n5 x y\r\n6 x y\r\n7 x y\r\n";
    EXPECT_FALSE(MaquetarTexto(numeradas, {}).otraVez);
    const Maquetado unido = MaquetarTexto(numeradas, {}, unir);
    EXPECT_EQ(unido.texto, "1. Explain a b c d.\r\n\r\n\r\n\r\n5 x y\r\n6 x y\r\n7 x y\r\n");
    EXPECT_TRUE(unido.otraVez);
}

}  // namespace
}  // namespace ovrgen
