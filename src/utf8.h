// Reading UTF-8, which both the preparation of a document and the warnings about its encoding
// need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ovrgen {

// LeerUtf8: the code point of the UTF-8 sequence at `pos`, with `pos` moved past it; -1, with
// `pos` unchanged, when the bytes there are no valid sequence (overlong forms, surrogates, codes
// beyond U+10FFFF, a sequence cut short, a lone continuation byte) or `pos` is at the end.
// Example: with texto "\xE2\x80\xA2x" and pos 0, LeerUtf8 gives 0x2022 and moves pos to 3.
std::int32_t LeerUtf8(std::string_view texto, std::size_t& pos);

// CodificarUtf8: the UTF-8 sequence of `codigo`, a code point that is no surrogate and no larger
// than U+10FFFF (for any other, "?"). Example: CodificarUtf8(0x2022) == "\xE2\x80\xA2".
std::string CodificarUtf8(char32_t codigo);

// EsControl: whether a code point is a control, which a terminal may take for a command: C0
// (below 0x20), DEL (0x7F) or C1 (0x80 to 0x9F).
constexpr bool EsControl(std::int32_t codigo) {
    return codigo < 0x20 || (codigo >= 0x7F && codigo <= 0x9F);
}

// EsUtf8Imprimible: whether `bytes` are valid UTF-8 without a control character, so that they
// can be shown as they are.
// Example: EsUtf8Imprimible("caf\xC3\xA9") is true, EsUtf8Imprimible("a\x1B[2J") false.
bool EsUtf8Imprimible(std::string_view bytes);

}  // namespace ovrgen
