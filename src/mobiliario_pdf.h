// What a PDF's pages carry besides the document: the furniture of the page (running headers and
// footers, page numbers) and line numbers in the margin. Both go before the lines are read as
// elements (elementos_pdf.h), so that none of it is glued to the text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "lineas_pdf.h"

namespace ovrgen {

// The top and the bottom band of a page, each this share of its height: where headers, footers
// and page numbers stand.
inline constexpr double kBandaPagina = 0.15;
// A header or footer stands apart from the body: the gap between it and the next line is at least
// this share of its height, larger than between two lines of one paragraph.
inline constexpr double kApartadoMobiliario = 0.8;
// A header or footer is one or two lines: the lines before a gap further in are the body's.
inline constexpr std::size_t kLineasMobiliario = 2;
// Lines on two pages stand at the same place when their tops are within this share of the smaller
// one's height: a running header stands at the very same place on every page, and a title set
// apart below it is at another.
inline constexpr double kMismoLugar = 0.3;
// A line number stands apart from the text block by at least this share of the line's height.
inline constexpr double kApartadoNumeroLinea = 0.3;

// QuitarMobiliario: takes off the lines of the top and bottom bands of `paginas` that are
// furniture: a page number alone («3», «- 3 -», «Page 3», «3/40», «3 of 40»), which may also stand
// as the first or last line of a page outside the bands (a wide margin puts it higher); a page's
// first or last line, or a line that stands apart from the body at a page's edge, whose text,
// digits aside, recurs in the same band on at least two pages and half of them (a running header,
// a footer with the date); and a page's first or last line, apart from the body, that stands at
// the same place on at least two pages and half of them, whatever its text (a running header that
// names the area, which changes from page to page).
// Example: on three pages whose top lines are «Draft 1», «Draft 2» and «Draft 3», all three go.
void QuitarMobiliario(std::vector<LineaPdf>& lineas, const std::vector<PaginaPdf>& paginas);

// QuitarNumerosDeLinea: takes off the numbers apart from their line's text (NumeroAparte) that
// stand left of the text block's left edge or right of its right edge (`bordes`) by
// kApartadoNumeroLinea of their own height: a column of
// line numbers, on every line or every n-th, counting on or starting again on each page. A line
// left with no word goes.
// Example: the line «12  • Sorting» whose «12» ends left of the text block loses «12».
void QuitarNumerosDeLinea(std::vector<LineaPdf>& lineas, const BordesTexto& bordes);

// EsNumeroDePagina: whether `texto` is a page number alone, in one of the forms above.
bool EsNumeroDePagina(std::string_view texto);

}  // namespace ovrgen
