// The page layout of --prepare, over the lines that the text of a document was written in
// (texto_windows1252.h) and what the writing learnt of each (Renglon): a page's furniture taken
// off (running headers and footers, page numbers, line numbers in the left margin), bullets and
// list numbers turned into the forms the line rules read, and, as asked, numbers alone taken out,
// wrapped elements joined (lineas_partidas.h) and every line numbered (--renumber). Each line
// taken off is left empty, so the number of lines stays the same. Preparar (preparar.h) runs the
// writing, then this.
#pragma once

#include <vector>

#include "documento_preparado.h"
#include "texto_windows1252.h"

namespace ovrgen {

// Maquetar: the layout of the written lines: running headers and footers, line numbers in the left
// margin and bullets; then, as asked, numbers alone taken out, wrapped elements joined and the
// lines numbered. True when a second pass would see the lines otherwise (Preparar).
// `d.texto` is Windows-1252 with CR LF line ends as EscribirWindows1252 writes it, and
// `renglones` what that writing returned for it (or fewer: a line without one counts as neither
// indented nor after a page break, with no bullet); the layout replaces `d.texto` and changes
// nothing else of `d`. Page numbers («3», «- 3 -», «Page 3», «3/40») go wherever they stand, a
// number alone only at a page's edge (pages start at a Renglon's salto); a line at a page's edge
// whose text, digits aside, recurs at the edges of most pages goes too; line numbers in the left
// margin go when most lines begin with one. A bullet becomes 0x95 or "o": by the indentation
// where the bullets stand at more than one column, otherwise by the glyph.
// Example: once EscribirWindows1252("- 1 -\n\xE2\x80\xA2   Topic 12\n", d) has written
// "- 1 -\r\n\x95   Topic 12\r\n", Maquetar(d, renglones, {}) leaves "\r\n\x95 Topic 12\r\n" in
// d.texto and returns false.
bool Maquetar(DocumentoPreparado& d, const std::vector<Renglon>& renglones,
              const OpcionesPreparar& opciones);

}  // namespace ovrgen
