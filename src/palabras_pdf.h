// The words of a PDF's pages with their boxes, as poppler's `pdftotext -bbox` and `-bbox-layout`
// write them (XHTML: a <page width height> for each page, a <word xMin yMin xMax yMax> for each
// word, in points from the page's top left corner). The console reads what pdftotext writes; the
// page writes what PDF.js finds in the same form (web/palabras_pdf.js), so that one reader, and
// one layout after it (maquetacion_pdf.h), serve both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ovrgen {

// One word: its text in UTF-8, entities decoded, and its box in points, y growing downwards.
struct PalabraPdf {
    std::string texto;
    double izquierda = 0;
    double arriba = 0;
    double derecha = 0;
    double abajo = 0;
};

// One page: its size in points and its words in the order they came.
struct PaginaPdf {
    double ancho = 0;
    double alto = 0;
    std::vector<PalabraPdf> palabras;
};

// LeerPalabrasBbox: the pages and words of `xhtml`, the output of `pdftotext -bbox` or
// `-bbox-layout`. Every other element (<doctype>, <head>, <flow>, <block>, <line>) is passed over;
// attributes come in any order, with either quote; the entities &amp; &lt; &gt; &quot; &apos; and
// numeric ones (&#38; &#x26;) are decoded, and an unknown or broken one is kept as it stands. A
// word outside a page, with a missing or unreadable coordinate, with a box that is not finite, or
// with no text is left out. Never fails: any bytes give some pages, perhaps none.
// Example: LeerPalabrasBbox("<page width=\"595\" height=\"842\"><word xMin=\"72\" yMin=\"70\" "
// "xMax=\"90\" yMax=\"82\">A&amp;B</word></page>") gives one page of 595 by 842 holding the word
// "A&B" from (72, 70) to (90, 82).
std::vector<PaginaPdf> LeerPalabrasBbox(std::string_view xhtml);

// ConPalabras: whether any page of `paginas` holds a word. A scanned document's PDF holds images of
// its pages and no word: it needs OCR before anything can be read from it.
bool ConPalabras(const std::vector<PaginaPdf>& paginas);

}  // namespace ovrgen
