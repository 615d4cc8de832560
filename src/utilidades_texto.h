// Small text utilities shared by the line loop, the line rules and the number stripping.
//
// All text is single-byte text taken byte for byte as read: no character decoding, positions are
// byte offsets from 0 and every search is an exact, case-sensitive substring search.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ovrgen {

// Buscar: the position of the first occurrence of `patron` in `texto`, or std::string::npos; an
// empty pattern is found at 0. The same result as std::string_view::find, made cheap for our
// lines: they are full of blanks and many literals begin with one, so the scan jumps between
// occurrences of the first byte of the pattern that is not a blank and compares around it.
// Measured with callgrind on 2 MB generated documents (at d06e23d), a whole run with
// std::string_view::find in its place takes 4.1 % and 5.1 % more instructions: 349.0 against
// 335.3 million on the guideline mix, 475.6 against 452.5 million on the outcome-heavy mix.
// Example: Buscar("a [Knowledge] b", " [Knowledge]") == 1.
std::size_t Buscar(std::string_view texto, std::string_view patron) noexcept;

// BuscarBlancos: the first run of `cantidad` blanks (cantidad >= 1) in `texto`, or npos; the number
// stripping's search for "  ".
std::size_t BuscarBlancos(std::string_view texto, std::size_t cantidad) noexcept;

// A decimal digit, 0 to 9; bytes of 0x80 and above never count.
inline bool EsDigito(char c) noexcept { return c >= '0' && c <= '9'; }

// A blank or a tab, the two bytes that pad a line.
inline bool EsBlanco(char c) noexcept { return c == ' ' || c == '\t'; }

// trim: `Cadena` without its first byte when that byte is a blank (0x20); otherwise unchanged.
// Exactly one blank is removed, never a tab, never a trailing blank. The result is a view into the
// caller's text, so that a record takes its fields without a copy each: returning a new string
// instead, one conversion of 2 MB generated documents took (before the advice's round was added)
// 131.3 against 109.2 million instructions on the guideline mix, 154.4 against 132.3 million on the
// outcome-heavy mix (callgrind), 20 % and 17 % more.
// Example: trim("  x") == " x".
std::string_view trim(std::string_view Cadena);

// intTostring: plain decimal text of `i`: a minus sign when negative, no leading zeros, no blanks.
// Example: intTostring(-4) == "-4".
std::string intTostring(std::int64_t i);

// Reemplazar: `Cadena` with its first occurrence of `Origen` replaced by `Destino`. When `Origen`
// does not occur, or `Origen` equals `Destino`, the text comes back unchanged. The inserted text
// is not searched again, so only one occurrence is ever replaced. An empty `Origen` is found at 0.
// Example: Reemplazar("xabyab", "ab", "") == "xyab".
std::string Reemplazar(std::string Cadena, std::string_view Origen, std::string_view Destino);

// The integer value of `Texto` as the C library's atoi reads it (leading white space, an optional
// sign, digits up to the first non-digit, 0 without digits), saturated at the limits of a signed
// 32-bit integer instead of overflowing.
std::int32_t ValorEntero(std::string_view Texto);

}  // namespace ovrgen
