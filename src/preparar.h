// --prepare: a document as people have it (PDF-to-text output in UTF-8 or UTF-16, LF line ends,
// page breaks, indentation, padded margin numbers, wrapped lines) turned into the form the line
// rules read: Windows-1252 bytes, CR LF line ends, no form feed, no blank or tab at the start or
// the end of a line, one blank before a margin number; and, when asked, every wrapped element put
// back on one line (lineas_partidas.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documento_preparado.h"

namespace ovrgen {

// Reads `bytes` as UTF-16 when it starts with a byte-order mark (either order) or is UTF-16
// without one as the conversion tells it (Utf16SinMarcaDe), as UTF-8 when it starts with the UTF-8 mark or is valid UTF-8
// as a whole, and otherwise as Windows-1252 taken as it is. A line ends at LF, CR LF or a CR
// alone; each becomes CR LF. Every form feed goes, and so do the blanks and tabs that begin or end
// a line; the blanks and tabs before the run of digits that ends a line (its margin number, which
// layout-keeping text pads far to the right) become one blank. A document without a line end at
// its close keeps none. Then the page's furniture goes, each line left empty: page numbers
// («3», «- 3 -», «Page 3», «3/40»), the running headers and footers that recur at the edges of
// the pages (form feeds start them), and line numbers in the left margin, when most lines begin
// with one. Bullets become the forms the rules read: the bullet byte 0x95 or the sub-item's "o",
// one blank after each (the level by the indentation where the bullets stand at more than one
// column, otherwise by the glyph); a list number gets its blank («10.Evaluate»). Then, with
// `opciones.renumerar`, lines that hold a number alone are emptied; with `opciones.unirPartidas`,
// the wrapped elements are joined (UnirLineasPartidas), looking past the page breaks; and with
// `opciones.renumerar`, every line with text is numbered from kBaseRenumerar. The number of lines
// stays the same, and a prepared document prepared again, with any options, comes back byte for
// byte. Never fails: every byte sequence gives a document.
// Example: Preparar("SE/Design      12  \n") gives "SE/Design 12\r\n".
DocumentoPreparado Preparar(std::string_view bytes, const OpcionesPreparar& opciones = {});

// The line on standard error about the characters written as "?", with its line end; empty when
// there are none.
std::string LineaSinEquivalente(const DocumentoPreparado& documento);

}  // namespace ovrgen
