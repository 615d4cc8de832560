// The lines of a PDF's pages: the words that stand on one baseline, left to right, and the edges
// of the text block they fill. The first step of the layout of a PDF (maquetacion_pdf.h); the
// page furniture (mobiliario_pdf.h) and the elements (elementos_pdf.h) work on these lines.
#pragma once

#include <cstddef>
#include <vector>

#include "palabras_pdf.h"

namespace ovrgen {

struct LineaPdf {
    std::vector<PalabraPdf> palabras;  // left to right; never empty
    std::size_t pagina = 0;            // counted from 0
    double arriba = 0;                 // the box of its words, in points from the page's top
    double abajo = 0;
    // The height of its text: the middle one of its words' heights, since a bullet of a symbol
    // font or a small line number has a box of its own size.
    double alto = 0;
    // The number of the margin that stood beside it (QuitarNumerosDeLinea), or -1.
    long numeroDeMargen = -1;
    double Alto() const { return alto; }
    double Izquierda() const { return palabras.front().izquierda; }
    double Derecha() const { return palabras.back().derecha; }
};

// Two words stand on one line when their boxes' middles are apart by no more than this share of
// the smaller box's height: a line number set smaller than the text, or a superscript, still
// joins its line, and the next line (a whole height lower) never does.
inline constexpr double kMismaLinea = 0.4;

// LineasDePaginas: the lines of every page, pages in order, each page's lines from the top down.
// A word's box with its top below its bottom is taken upside down, and one of no height is given
// a height of kAltoMinimo points, so that every threshold relative to a height stays a threshold.
inline constexpr double kAltoMinimo = 1.0;
std::vector<LineaPdf> LineasDePaginas(const std::vector<PaginaPdf>& paginas);

// The text block that most lines fill, from `lineas`: its left edge (the leftmost place where
// several lines begin), its right edge (where the longest lines end) and the height of its lines
// (the most common). Zero for all three when there are no lines.
struct BordesTexto {
    double izquierda = 0;
    double derecha = 0;
    double alto = 0;
};
BordesTexto Bordes(const std::vector<LineaPdf>& lineas);

// Whether `texto` is digits alone («12», not «1.» or «12a»).
bool SoloCifras(std::string_view texto);

// A number in the margin stands apart from its line's text by at least this share of its own
// height; a number that ends a sentence stands a blank after the word before.
inline constexpr double kHuecoNumeroMargen = 0.6;

// NumeroAparte: whether the first word of `linea` (or, with `alFinal`, its last) is a number alone
// standing apart from the rest of the line's words, or alone on the line: the line number of the
// margin it may be.
bool NumeroAparte(const LineaPdf& linea, bool alFinal);

}  // namespace ovrgen
