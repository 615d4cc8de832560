// Made-up pages for the tests of a PDF's layout, written as a reader would lay them out on paper:
// each line a left edge, a top and its text. Every word is 11-point text: 12.8 points high, 5.5
// points a character, one blank of 5.5 points after it. A "|" in a line's text puts what follows
// at kTextoTrasMarca points right of the line's left edge, as a list puts an item's text after
// its bullet or number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "palabras_pdf.h"

namespace ovrgen {

inline constexpr double kAnchoLetra = 5.5;
inline constexpr double kAltoPalabra = 12.8;
inline constexpr double kTextoTrasMarca = 18.0;

struct LineaDePrueba {
    double izquierda;
    double arriba;
    std::string texto;
};

// The words of `texto` from `izquierda` on, at `arriba`.
inline std::vector<PalabraPdf> PalabrasDe(double izquierda, double arriba, std::string_view texto) {
    std::vector<PalabraPdf> palabras;
    const std::size_t salto = texto.find('|');
    if (salto != std::string_view::npos) {
        palabras = PalabrasDe(izquierda, arriba, texto.substr(0, salto));
        std::vector<PalabraPdf> resto =
            PalabrasDe(izquierda + kTextoTrasMarca, arriba, texto.substr(salto + 1));
        palabras.insert(palabras.end(), resto.begin(), resto.end());
        return palabras;
    }
    double x = izquierda;
    for (std::size_t inicio = 0; inicio < texto.size();) {
        std::size_t fin = texto.find(' ', inicio);
        if (fin == std::string_view::npos) fin = texto.size();
        if (fin > inicio) {
            PalabraPdf p;
            p.texto = std::string(texto.substr(inicio, fin - inicio));
            p.izquierda = x;
            p.derecha = x + kAnchoLetra * static_cast<double>(fin - inicio);
            p.arriba = arriba;
            p.abajo = arriba + kAltoPalabra;
            x = p.derecha + kAnchoLetra;
            palabras.push_back(std::move(p));
        }
        inicio = fin + 1;
    }
    return palabras;
}

// An A4 page (595 by 842 points) holding `lineas`.
inline PaginaPdf PaginaDe(const std::vector<LineaDePrueba>& lineas) {
    PaginaPdf pagina;
    pagina.ancho = 595;
    pagina.alto = 842;
    for (const LineaDePrueba& l : lineas) {
        std::vector<PalabraPdf> palabras = PalabrasDe(l.izquierda, l.arriba, l.texto);
        pagina.palabras.insert(pagina.palabras.end(), palabras.begin(), palabras.end());
    }
    return pagina;
}

}  // namespace ovrgen
