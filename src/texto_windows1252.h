// The text of --prepare: a document's bytes, in whatever encoding people have it (UTF-8 or UTF-16,
// with or without a byte-order mark, or Windows-1252 as it is), written in Windows-1252 with CR LF
// line ends, the form the line rules read. What Windows-1252 lacks is written with the characters
// it has where PDF-to-text output holds it (ligatures, arrows, spaces of every width), the bullets
// of word processors as the bullet byte 0x95 or the sub-item's "o", and anything else as "?",
// counted. Every byte goes through one writer, so the line ends, the form feeds, the indentation
// and the padding before a margin number are handled in one place whatever the encoding; what it
// learns of each line before it takes them off (Renglon) is what the page layout reads
// (maquetacion.h). Preparar (preparar.h) runs this, then the layout. The way back, Windows-1252
// read into UTF-8, is here too, from the same table of characters: the table of `ovrgen --utf8`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documento_preparado.h"

namespace ovrgen {

// What the writing learns of a line before it takes off the indentation and the page breaks.
struct Renglon {
    std::size_t sangria = 0;                      // blanks and tabs before its first byte
    bool salto = false;                           // a form feed stood in it: it begins a page
    std::size_t vineta = std::string_view::npos;  // where a bullet stands, among its first bytes
    bool interior = false;                        // that bullet is an inner one...
    char32_t glifo = 0;                           // ...and its character
};

// EscribirWindows1252: writes `bytes` into `documento`, a fresh one (DocumentoPreparado{}), and
// returns what it learnt of each line, one Renglon for each line begun (one more than the text has
// line ends). `bytes` are read as UTF-16 when they start with a byte-order mark (either order) or
// are UTF-16 without one by the conversion's rule (Utf16SinMarcaDe), as UTF-8 when they start
// with the UTF-8 mark or are valid UTF-8 as a whole (EsUtf8Valido), and otherwise as Windows-1252
// as it is. A line ends at LF, CR LF or a CR alone; each becomes CR LF. Every form feed goes, and
// so do the blanks and tabs that begin or end a line; those before the margin number become one
// blank. A bullet at the start of a line's text (or after a line number) is written as 0x95, or "o"
// for an inner one, and its place and glyph are kept in the line's Renglon. Each "?" written for
// what has no Windows-1252 form (a character it lacks, bytes that are no character, a NUL, the
// first byte of "ÿþ" or "þÿ" that would begin the text as a UTF-16 byte-order mark) counts in
// `documento.sinEquivalente`, and its line in `documento.lineas`. Never fails: every byte sequence
// gives a text. Example: EscribirWindows1252("\f  \xE2\x80\xA2 Topic      12\n", d) writes
// "\x95 Topic 12\r\n" into d.texto and returns two Renglon, the first with sangria 2, salto true,
// vineta 0, interior false and glifo U+2022.
std::vector<Renglon> EscribirWindows1252(std::string_view bytes, DocumentoPreparado& documento);

// EsUtf8Valido: whether `texto` is valid UTF-8 as a whole (LeerUtf8 reads each of its sequences).
// Example: EsUtf8Valido("caf\xC3\xA9") is true, EsUtf8Valido("caf\xE9") false.
bool EsUtf8Valido(std::string_view texto);

}  // namespace ovrgen
