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

}  // namespace ovrgen
