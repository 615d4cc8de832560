/*
 * Tries the removal of what is printed around a document's text: running headers and footers, page
 * numbers and line numbers. Each test lays out pages in memory with PaginaDe, turns them into
 * lines with LineasDePaginas, lets the function under test take lines or words off that list in
 * place, and compares what is left. Quedan and SinNumeros hold those steps for the two kinds of
 * removal, so the tests themselves give only layouts and expected text.
 */
#include "mobiliario_pdf.h"

#include <gtest/gtest.h>

#include "paginas_de_prueba.h"

namespace ovrgen {
namespace {

TEST(EsNumeroDePagina, TellsThePageNumbersAlone) {
    // The number may stand bare, between hyphens or en dashes (the bytes E2 80 93), after "Page"
    // in either case, or before its total; blanks around it do not count.
    for (const char* si : {"3", "- 3 -", "-3-", "\xE2\x80\x93 12 \xE2\x80\x93", "Page 3",
                           "page 3 of 40", "3/40", "3 / 40", " 7 "})
        EXPECT_TRUE(EsNumeroDePagina(si)) << si;
    // "3/" and "3 of" lack their total, and in "Topics: 3" or the date the number is only part of
    // other text.
    for (const char* no :
         {"", "Page", "3.", "3a", "3/", "3/x", "1.1", "Topics: 3", "12/18/26, 1:59 AM", "3 of"})
        EXPECT_FALSE(EsNumeroDePagina(no)) << no;
}

// Three pages of a body of text, each with `arriba` on top and `abajo` at the bottom, apart from
// the body; the body's first line is `primera` on the first page.
std::vector<PaginaPdf> Paginas(const std::vector<std::string>& arriba,
                               const std::vector<std::string>& abajo, const std::string& primera) {
    // `abajo` is indexed by the pages of `arriba`, so both need the same length; an empty string
    // leaves that page without the line.
    std::vector<PaginaPdf> paginas;
    for (std::size_t k = 0; k < arriba.size(); ++k) {
        std::vector<LineaDePrueba> lineas;
        if (!arriba[k].empty()) lineas.push_back({72, 40, arriba[k]});
        lineas.push_back({72, 80, k == 0 ? primera : "text of the body"});
        // Body lines stand 16 points apart, from 80 down to 704, so the header at 40 and the
        // footer at 800 are set off by 40 and 96 points.
        for (int n = 1; n < 40; ++n) lineas.push_back({72, 80.0 + 16 * n, "text of the body"});
        if (!abajo[k].empty()) lineas.push_back({290, 800, abajo[k]});
        paginas.push_back(PaginaDe(lineas));
    }
    return paginas;
}

// A line that starts with "text" counts as body and is passed over; any other line of a test page
// must start with another word to show in the result.
std::vector<std::string> Quedan(const std::vector<PaginaPdf>& paginas) {
    std::vector<LineaPdf> lineas = LineasDePaginas(paginas);
    QuitarMobiliario(lineas, paginas);
    std::vector<std::string> textos;
    for (const LineaPdf& l : lineas)
        if (l.palabras.front().texto != "text") textos.push_back(l.palabras.front().texto);
    return textos;
}

TEST(QuitarMobiliario, TakesOffHeadersFootersAndPageNumbers) {
    struct Caso {
        const char* que;
        std::vector<std::string> arriba;
        std::vector<std::string> abajo;
        std::vector<std::string> quedan;  // first words of what stays besides the body
    };
    const Caso casos[] = {
        {"a running header and page numbers",
         {"Draft for Comment", "Draft for Comment", ""},
         {"1", "2", "3"},
         {"Title"}},
        {"headers whose digits change",
         {"Draft 1 of 3", "Draft 2 of 3", "Draft 3 of 3"},
         {"", "", ""},
         {"Title"}},
        {"a header that names the area, which changes",
         {"DISCRETE STRUCTURES (DS)", "DISCRETE STRUCTURES (DS)", "SYSTEMS FUNDAMENTALS (SF)"},
         {"- 1 -", "- 2 -", "- 3 -"},
         {"Title"}},
        {"a line on one page only",
         {"Confidential", "", ""},
         {"", "", ""},
         {"Confidential", "Title"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Quedan(Paginas(c.arriba, c.abajo, "Title of the plan")), c.quedan) << c.que;
}

TEST(QuitarMobiliario, KeepsABodyThatStartsHighOnEveryPage) {
    // No header: the body's first line stands in the top band on every page, close to the next.
    EXPECT_EQ(Quedan(Paginas({"", "", ""}, {"", "", ""}, "Title of the plan")),
              std::vector<std::string>{"Title"});
}

TEST(QuitarMobiliario, TakesAPageNumberAloneAtAPagesEndOutsideTheBands) {
    // On a page 842 points high, 600 is near neither edge, and with one page nothing can repeat:
    // the number goes for being alone on the last line.
    std::vector<PaginaPdf> paginas = {PaginaDe({{72, 300, "only line of text"}, {290, 600, "1"}})};
    EXPECT_EQ(Quedan(paginas), std::vector<std::string>{"only"});
}

// Joining the words by one blank leaves positions out of the comparison; a line that lost its only
// word must be gone, or it would show as an empty string.
std::vector<std::string> SinNumeros(const std::vector<LineaDePrueba>& texto) {
    std::vector<LineaPdf> lineas = LineasDePaginas({PaginaDe(texto)});
    QuitarNumerosDeLinea(lineas, Bordes(lineas));
    std::vector<std::string> textos;
    for (const LineaPdf& l : lineas) {
        std::string t;
        for (const PalabraPdf& p : l.palabras) t += (t.empty() ? "" : " ") + p.texto;
        textos.push_back(t);
    }
    return textos;
}

TEST(QuitarNumerosDeLinea, DropsAColumnOfNumbersOnEitherSide) {
    std::vector<LineaDePrueba> izquierda;
    std::vector<LineaDePrueba> derecha;
    std::vector<std::string> esperado;
    for (int k = 1; k <= 12; ++k) {
        const double arriba = 100.0 + 16 * k;
        const std::string texto = k == 6 ? "10 or more nodes and 20" : "text of line";
        izquierda.push_back({72, arriba, texto});
        derecha.push_back({72, arriba, texto});
        if (k % 5 == 0) izquierda.push_back({50, arriba, std::to_string(k)});  // every fifth
        derecha.push_back({400, arriba, std::to_string(k)});
        esperado.push_back(texto);
    }
    // It has no entry in `esperado`: the whole line must go, not just its word.
    izquierda.push_back({50, 400, "13"});  // a number alone on an empty line
    EXPECT_EQ(SinNumeros(izquierda), esperado);
    EXPECT_EQ(SinNumeros(derecha), esperado);
}

}  // namespace
}  // namespace ovrgen
