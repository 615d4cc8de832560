#include "lineas_pdf.h"

#include <gtest/gtest.h>

#include "paginas_de_prueba.h"

namespace ovrgen {
namespace {

std::string Texto(const LineaPdf& linea) {
    std::string texto;
    for (const PalabraPdf& p : linea.palabras) texto += (texto.empty() ? "" : " ") + p.texto;
    return texto;
}

TEST(LineasDePaginas, PutsTheWordsOfOneBaselineInOrder) {
    PaginaPdf pagina = PaginaDe({{72, 120, "second line"}, {72, 100, "first line"}});
    // A line number set smaller, its box a little lower, and words that came out of order.
    PalabraPdf numero{"7", 40, 103, 44, 111};
    pagina.palabras.push_back(numero);
    std::swap(pagina.palabras[2], pagina.palabras[3]);
    const std::vector<LineaPdf> lineas = LineasDePaginas({pagina, PaginaDe({{72, 50, "next"}})});
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_EQ(Texto(lineas[0]), "7 first line");
    EXPECT_EQ(Texto(lineas[1]), "second line");
    EXPECT_EQ(Texto(lineas[2]), "next");
    EXPECT_EQ(lineas[0].pagina, 0u);
    EXPECT_EQ(lineas[2].pagina, 1u);
    // The line's height is its text's, not the small number's.
    EXPECT_DOUBLE_EQ(lineas[0].Alto(), kAltoPalabra);
}

TEST(LineasDePaginas, TakesBoxesUpsideDownOrFlatAsBoxes) {
    PaginaPdf pagina;
    pagina.palabras.push_back({"flat", 72, 105.6, 90, 105.6});
    pagina.palabras.push_back({"turned", 120, 112, 100, 100});
    const std::vector<LineaPdf> lineas = LineasDePaginas({pagina});
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(Texto(lineas[0]), "flat turned");
    EXPECT_GE(lineas[0].Alto(), kAltoMinimo);
}

TEST(Bordes, FindsTheTextBlockAsidesApart) {
    std::vector<LineaDePrueba> texto;
    for (int k = 0; k < 30; ++k)
        texto.push_back({72, 100.0 + 14 * k, k % 3 == 0 ? "a line of text that fills" : "short"});
    texto.push_back({20, 60, "12/18/26, 1:59 AM"});  // a browser's date, left of the text
    for (int k = 0; k < 30; ++k) texto.push_back({50, 100.0 + 14 * k, std::to_string(k + 1)});
    const BordesTexto bordes = Bordes(LineasDePaginas({PaginaDe(texto)}));
    EXPECT_DOUBLE_EQ(bordes.izquierda, 72);
    EXPECT_DOUBLE_EQ(bordes.derecha, 72 + kAnchoLetra * 25);
    EXPECT_DOUBLE_EQ(bordes.alto, 13);  // in whole points
    EXPECT_DOUBLE_EQ(Bordes({}).derecha, 0);
}

}  // namespace
}  // namespace ovrgen
