// Text utilities shared by the driver and the line rules.
//
// All text is single-byte text taken byte for byte as read: no character decoding, positions are
// byte offsets from 0 and every search is an exact, case-sensitive substring search.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ovrgen {

// Buscar: the position of the first occurrence of `patron` in `texto`, or std::string::npos; an
// empty pattern is found at 0. The same result as std::string_view::find, made cheap for our
// lines: they are full of blanks and many literals begin with one, so the scan jumps between
// occurrences of the first byte of the pattern that is not a blank and compares around it.
// Example: Buscar("a [Knowledge] b", " [Knowledge]") == 1.
std::size_t Buscar(std::string_view texto, std::string_view patron) noexcept;

// A decimal digit, 0 to 9; bytes of 0x80 and above never count.
inline bool EsDigito(char c) noexcept { return c >= '0' && c <= '9'; }

// Huella: which of the bytes that the rules' literals are made of occur in a text, one bit for
// each: the 52 letters, the blank, "[", "]", "(", ")", ":", ".", ",", "-", ";", "/" and the
// bullet 0x95. Other bytes have no bit. A literal that has a bit the text lacks cannot occur in
// it, nor in any text made of the text's bytes, so one look at a line rules out most of the
// literal searches on it and on the descriptions cut from it.
using Huella = std::uint64_t;

namespace detalle {

constexpr Huella BitDe(unsigned char c) noexcept {
    if (c >= 'A' && c <= 'Z') return Huella{1} << (c - 'A');
    if (c >= 'a' && c <= 'z') return Huella{1} << (26 + c - 'a');
    constexpr char kOtros[] = " []():.,-;/\x95";
    for (unsigned k = 0; k + 1 < sizeof kOtros; ++k)
        if (static_cast<unsigned char>(kOtros[k]) == c) return Huella{1} << (52 + k);
    return 0;
}

struct TablaDeBits {
    Huella bits[256] = {};
    constexpr TablaDeBits() {
        for (unsigned c = 0; c < 256; ++c) bits[c] = BitDe(static_cast<unsigned char>(c));
    }
};

inline constexpr TablaDeBits kBits{};

}  // namespace detalle

// Four bytes at a time into four words, so that each byte's lookup does not wait for the one
// before it.
constexpr Huella HuellaDe(std::string_view texto) noexcept {
    const auto& bits = detalle::kBits.bits;
    auto bit = [&](std::size_t k) { return bits[static_cast<unsigned char>(texto[k])]; };
    Huella h[4] = {0, 0, 0, 0};
    std::size_t k = 0;
    for (; k + 4 <= texto.size(); k += 4) {
        h[0] |= bit(k);
        h[1] |= bit(k + 1);
        h[2] |= bit(k + 2);
        h[3] |= bit(k + 3);
    }
    for (; k < texto.size(); ++k) h[0] |= bit(k);
    return h[0] | h[1] | h[2] | h[3];
}

// Whether a literal of huella `literal` may occur in a text of huella `texto`. False means it
// surely does not; true means it has to be searched.
// In the build of the plain twins (tests/gemelos) the skip is never taken.
constexpr bool PuedeContener(Huella texto, Huella literal) noexcept {
#ifdef OVRGEN_GEMELOS_LLANOS
    (void)texto;
    (void)literal;
    return true;
#else
    return (literal & ~texto) == 0;
#endif
}

inline bool Contiene(std::string_view texto, std::string_view patron) noexcept {
    return Buscar(texto, patron) != std::string::npos;
}

// trim: `Cadena` without its first byte when that byte is a blank (0x20); otherwise unchanged.
// Exactly one blank is removed, never a tab, never a trailing blank.
// Example: trim("  x") == " x".
std::string trim(std::string Cadena);

// The same rule as `trim`, on a view; used where a copy is not wanted.
std::string_view trimVista(std::string_view Cadena);

// intTostring: plain decimal text of `i`: a minus sign when negative, no leading zeros, no blanks.
// Example: intTostring(-4) == "-4".
std::string intTostring(std::int64_t i);

// Writes the decimal text of `i` into `buffer` (at least 20 bytes) and returns the view of it.
std::string_view intTostringEn(std::int64_t i, char* buffer);

// Reemplazar: `Cadena` with its first occurrence of `Origen` replaced by `Destino`. When `Origen`
// does not occur, or `Origen` equals `Destino`, the text comes back unchanged. The inserted text
// is not searched again, so only one occurrence is ever replaced.
// Example: Reemplazar("xabyab", "ab", "") == "xyab".
std::string Reemplazar(std::string Cadena, std::string_view Origen, std::string_view Destino);

// In-place form of `Reemplazar` for the hot path. Returns whether the text changed.
bool ReemplazarEn(std::string& Cadena, std::string_view Origen, std::string_view Destino);

// EliminarNumeros: removes margin line numbers and list numbers near the base number `Numero`.
// Every integer i from Numero - 5 to Numero + 74 is tried in ascending order; for each, on the text
// as the previous step left it:
//   a. (only when Numero > 1) the first " <i>" is removed;
//   b. the first "<i>. " is removed;
//   c. (only when Numero > 1) the first "<i>" is removed unless the byte before it is "(" or a
//   digit.
// Then the first run of two blanks becomes one blank, and a leading "1" is dropped.
// Matches have no boundary test at their end, so a number may be cut out of a longer one; that is
// the converter's defined output. The window is computed in 64 bits, so every base is safe.
// Example: EliminarNumeros("121 Explain it. 122", 120) == " Explain it."
std::string EliminarNumeros(std::string Cadena, std::int32_t Numero);

// The maximal runs of decimal digits of a text, in order, each held by where it starts. The
// number stripping finds them once per description and keeps them up to date as it removes
// text, so that its searches look at the few runs instead of the whole text. A run's end is
// found again from the text when needed: holding it too would double the memory of a long line
// full of numbers.
struct CorridasDeCifras {
    std::vector<std::size_t> inicios;

    // Finds every run of `texto`, replacing what was held.
    void Leer(std::string_view texto);
};

// EliminarNumerosEn: `EliminarNumeros` in place, for a text whose runs `cifras` holds (from
// Leer or an earlier call on the same text); they describe the result on return. Calls on one
// description share the runs, and a buffer kept by the caller spares the allocation.
void EliminarNumerosEn(std::string& Cadena, std::int32_t Numero, CorridasDeCifras& cifras);

// The integer value of `Texto` as the C library's atoi reads it (leading white space, an optional
// sign, digits up to the first non-digit, 0 without digits), saturated at the limits of a signed
// 32-bit integer instead of overflowing.
std::int32_t ValorEntero(std::string_view Texto);

// ---- Inline definitions. The literal searches run several times on every line, so they are
// compiled into their callers.

namespace detalle {

// The first run of `cantidad` blanks (cantidad >= 1) in `texto`, or npos. A pattern of blanks has
// no rarer byte to jump to, so each window is checked from its end: a byte that is not a blank
// rules out every window that holds it, and the next window starts after it.
inline std::size_t BuscarBlancos(std::string_view texto, std::size_t cantidad) noexcept {
    std::size_t inicio = 0;
    if (cantidad == 2) {
        // Two blanks in a row, the one case the clean-up needs, is first looked for eight bytes at
        // a time. After an exclusive or with eight blanks a blank is a zero byte, and a zero byte
        // of x | x >> 8 marks two neighbouring blanks. The classic test for a zero byte never
        // misses one and errs only above a real one, so leaving out the top byte, which has no
        // neighbour inside the word, keeps the test exact whatever the byte order.
        constexpr std::uint64_t kUnos = 0x0101010101010101u;
        constexpr std::uint64_t kAltos = 0x0080808080808080u;  // the top byte left out
        for (; inicio + 8 <= texto.size(); inicio += 7) {
            std::uint64_t palabra;
            std::memcpy(&palabra, texto.data() + inicio, 8);
            palabra ^= kUnos * ' ';
            const std::uint64_t pares = palabra | (palabra >> 8);
            if (((pares - kUnos) & ~pares & kAltos) != 0) break;
        }
    }
    while (inicio + cantidad <= texto.size()) {
        std::size_t k = cantidad;
        while (k > 0 && texto[inicio + k - 1] == ' ') --k;
        if (k == 0) return inicio;
        inicio += k;
    }
    return std::string::npos;
}

}  // namespace detalle

#ifndef OVRGEN_GEMELOS_LLANOS  // the plain twins bring their own Buscar
inline std::size_t Buscar(std::string_view texto, std::string_view patron) noexcept {
    const std::size_t largo = patron.size();
    if (largo == 0) return 0;
    if (largo > texto.size()) return std::string::npos;
    std::size_t ancla = 0;
    while (ancla + 1 < largo && patron[ancla] == ' ') ++ancla;
    if (patron[ancla] == ' ') return detalle::BuscarBlancos(texto, largo);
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
#endif

}  // namespace ovrgen
