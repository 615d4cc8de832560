// The elements of a PDF's document, from its lines once the furniture has gone (lineas_pdf.h,
// mobiliario_pdf.h): each heading, paragraph, topic, sub-item and outcome as one text, whatever
// number of lines the page gave it. Every decision reads where the words stand:
//   - a list marker is a short first word standing before the item's text (any bullet glyph, or a
//     list number «12.»); where the document's bullets are not text at all (a browser draws them),
//     an indented element is an item;
//   - bullets are topics or sub-items by where they stand: the leftmost column of bullets gives
//     topics, any further right sub-items;
//   - a line continues the element before unless it begins with a marker, is set in another size,
//     stands after a paragraph's gap, at another indentation, or the line before ended by choice:
//     its first word would have fitted at the end of the line before; where the margin numbers
//     the elements rather than the lines, a number begins an element and nothing else does;
//   - a word broken at a line's end by a hyphen is made whole, keeping the hyphen where the word
//     has it (a capital or a digit follows, or the document writes it so elsewhere);
//   - a heading's section number («1.1  PD/Name») goes, so that the rules see the unit's header.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "linea.h"
#include "lineas_pdf.h"

namespace ovrgen {

enum class TipoElemento { Texto, Topico, Subtema, Resultado };

struct ElementoPdf {
    TipoElemento tipo = TipoElemento::Texto;
    std::string texto;        // UTF-8, its words with one blank between, without its marker
    bool encabezado = false;  // set larger than the body text
    // An item of a list whose bullets are not text, made of several lines: only where its lines
    // end told it from the next item, which a long first word of that item can hide.
    bool juntadoSinMarca = false;
};

// The thresholds of the elements, each a share of a line's height (about 1.2 times the font's
// size), so that one set serves a 9-point and a 12-point document alike.
// A blank between two words, at most: a word fits at a line's end when the gap before it and the
// word itself fit before the text block's right edge...
inline constexpr double kBlanco = 0.25;
// ...with this to spare, so that a word measured a little short (PDF.js gives the page a word's
// place from its piece of text) never makes a wrapped line look ended.
inline constexpr double kHolgura = 0.25;
// Two indentations differ when they are further apart than this.
inline constexpr double kSangria = 0.5;
// A gap between two lines larger than this is a paragraph's (or a heading's) space.
inline constexpr double kParrafo = 0.5;
// A line set at least this many times larger or smaller than another is in another size.
inline constexpr double kOtroTamano = 1.12;
// A heading's number stands this far before its text at least (TeX puts an em there), where a
// number in a sentence stands a blank before the next word.
inline constexpr double kHuecoSeccion = 0.8;
// Where bullets are not text, an element indented by at least this from the text block's left
// edge is an item.
inline constexpr double kSangriaLista = 1.0;

// Elementos: the elements of `lineas`, whose text block is `bordes`, in reading order.
// Example: the lines «• Sorting algorithms and their» and «trade-offs» (one height lower, the
// first ending where «trade-offs» would not fit) give one topic «Sorting algorithms and their
// trade-offs».
std::vector<ElementoPdf> Elementos(const std::vector<LineaPdf>& lineas, const BordesTexto& bordes);

// The warnings about what the elements leave that the rules cannot read, each line
// "ovrgen: warning: ..." without a line end, the elements' lines counted from 1: lines under a
// "Topics:" heading that begin no topic, sub-item or outcome, headings with a "/" that no unit
// header takes, and items without a bullet made of several lines (juntadoSinMarca).
std::vector<std::string> AvisosDeElementos(const std::vector<ElementoPdf>& elementos);

}  // namespace ovrgen
