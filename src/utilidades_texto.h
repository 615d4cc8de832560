// Small text utilities shared by the line loop, the line rules and the number stripping.
//
// All text is single-byte text taken byte for byte as read: no character decoding, positions are
// byte offsets from 0 and every search is an exact, case-sensitive substring search.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ovrgen {

// Buscar: the position of the first occurrence of `patron` in `texto`, or std::string::npos; an
// empty pattern is found at 0. The same result as std::string_view::find, made cheap for our
// lines: they are full of blanks and many literals begin with one, so the scan jumps between
// occurrences of the first byte of the pattern that is not a blank and compares around it.
// Measured with callgrind on 2 MB generated documents, a whole run with std::string_view::find
// in its place takes 13 % and 14 % more instructions: 105.2 against 93.3 million on the guideline
// mix, 127.9 against 111.9 million on the outcome-heavy mix.
// Example: Buscar("a [Knowledge] b", " [Knowledge]") == 1.
inline std::size_t Buscar(std::string_view texto, std::string_view patron) noexcept;

// BuscarBlancos: the first run of `cantidad` blanks (cantidad >= 1) in `texto`, or npos; the number
// stripping's search for "  ".
inline std::size_t BuscarBlancos(std::string_view texto, std::size_t cantidad) noexcept;

// A decimal digit, 0 to 9; bytes of 0x80 and above never count.
inline bool EsDigito(char c) noexcept { return c >= '0' && c <= '9'; }

// A blank or a tab, the two bytes that pad a line.
inline bool EsBlanco(char c) noexcept { return c == ' ' || c == '\t'; }

// trim: `Cadena` without its first byte when that byte is a blank (0x20); otherwise unchanged.
// Exactly one blank is removed, never a tab, never a trailing blank. The result is a view into
// the caller's text, so that a record takes its fields without a copy each: returning a new
// string instead, a whole run on 2 MB generated documents takes 112.6 against 93.3 million
// instructions on the guideline mix, 131.3 against 111.9 million on the outcome-heavy mix
// (callgrind), 21 % and 17 % more.
// Example: trim("  x") == " x".
inline std::string_view trim(std::string_view Cadena);

// intTostring: plain decimal text of `i`: a minus sign when negative, no leading zeros, no blanks.
// Example: intTostring(-4) == "-4".
std::string intTostring(std::int64_t i);

// Reemplazar: `Cadena` with its first occurrence of `Origen` replaced by `Destino`. When `Origen`
// does not occur, or `Origen` equals `Destino`, the text comes back unchanged. The inserted text
// is not searched again, so only one occurrence is ever replaced. An empty `Origen` is found at 0.
// Example: Reemplazar("xabyab", "ab", "") == "xyab".
inline std::string Reemplazar(std::string Cadena, std::string_view Origen,
                              std::string_view Destino);

// The integer value of `Texto` as the C library's atoi reads it (leading white space, an optional
// sign, digits up to the first non-digit, 0 without digits), saturated at the limits of a signed
// 32-bit integer instead of overflowing.
std::int32_t ValorEntero(std::string_view Texto);

// ---- Inline definitions: these run several times on every line, so they are compiled into
// their callers. Defined in utilidades_texto.cpp instead, a whole run on 2 MB generated documents
// takes 4.7 % and 4.1 % more instructions (callgrind): 97.6 against 93.3 million on the guideline
// mix, 116.4 against 111.9 million on the outcome-heavy mix. That is under the 5 % a mechanism must
// gain; they stay here because the plain versions chosen elsewhere already spend most of the 10 %
// that a whole run may lose to them.

inline std::size_t BuscarBlancos(std::string_view texto, std::size_t cantidad) noexcept {
#if defined(__SSE2__)
    if (cantidad == 2 && texto.size() >= 17) {
        // Two blanks in a row, the number stripping's last step on every description, is looked
        // for sixteen starts at a time: two loads a byte apart, each compared with blanks. With
        // std::search_n below instead, a whole run on 2 MB generated documents takes 113.8 against
        // 100.0 million instructions on the guideline mix and 136.1 against 118.0 million on the
        // outcome-heavy mix (callgrind), 14 % and 15 % more. The block that ends the text is read
        // last, over bytes already read, so that no byte past the text is read. Other processors
        // take std::search_n.
        const __m128i blancos = _mm_set1_epi8(' ');
        auto pares = [&](std::size_t p) {
            const char* const d = texto.data() + p;
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 1));
            return static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(x, blancos), _mm_cmpeq_epi8(y, blancos))));
        };
        const std::size_t ultimo = texto.size() - 17;
        for (std::size_t p = 0; p < ultimo; p += 16)
            if (const unsigned m = pares(p)) return p + static_cast<std::size_t>(__builtin_ctz(m));
        const unsigned m = pares(ultimo);
        return m != 0 ? ultimo + static_cast<std::size_t>(__builtin_ctz(m)) : std::string::npos;
    }
#endif
    const auto hallado = std::search_n(texto.begin(), texto.end(), cantidad, ' ');
    return hallado == texto.end() ? std::string::npos
                                  : static_cast<std::size_t>(hallado - texto.begin());
}

inline std::size_t Buscar(std::string_view texto, std::string_view patron) noexcept {
    const std::size_t largo = patron.size();
    if (largo == 0) return 0;
    if (largo > texto.size()) return std::string::npos;
    std::size_t ancla = 0;
    while (ancla + 1 < largo && patron[ancla] == ' ') ++ancla;
    const char* const base = texto.data();
    // One past the anchor of the last start at which the pattern still fits.
    const char* const fin = base + (texto.size() - largo) + ancla + 1;
    for (const char* p = base + ancla; p < fin; ++p) {
        const void* hallado = std::memchr(p, patron[ancla], static_cast<std::size_t>(fin - p));
        if (hallado == nullptr) return std::string::npos;
        p = static_cast<const char*>(hallado);
        const char* const inicio = p - ancla;
        std::size_t k = 0;
        while (k < largo && inicio[k] == patron[k]) ++k;
        if (k == largo) return static_cast<std::size_t>(inicio - base);
    }
    return std::string::npos;
}

inline std::string_view trim(std::string_view Cadena) {
    if (!Cadena.empty() && Cadena.front() == ' ') Cadena.remove_prefix(1);
    return Cadena;
}

inline std::string Reemplazar(std::string Cadena, std::string_view Origen,
                              std::string_view Destino) {
    const std::size_t Posicion = Buscar(Cadena, Origen);
    if (Posicion == std::string::npos || Origen == Destino) return Cadena;
    Cadena.replace(Posicion, Origen.size(), Destino);
    return Cadena;
}

}  // namespace ovrgen
