// Huella: a one-word summary of the bytes of a text, which rules out most literal searches on a
// line with one look.
//
// The line rules search every line for some forty literals, most of which cannot occur in it.
// Measured with callgrind on 2 MB generated documents (at d06e23d), a whole run with every literal
// searched takes 19 % and 17 % more instructions than with the skip: 398.0 against 335.3 million
// on the guideline mix, 530.0 against 452.5 million on the outcome-heavy mix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ovrgen {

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

// The bits of all 256 bytes, worked out when the program is compiled: with BitDe asked for each
// byte instead, a whole run on 2 MB generated documents takes 427.2 against 335.3 million
// instructions on the guideline mix and 557.5 against 452.5 million on the outcome-heavy mix
// (callgrind, at d06e23d), 27 % and 23 % more.
struct TablaDeBits {
    Huella bits[256] = {};
    constexpr TablaDeBits() {
        for (unsigned c = 0; c < 256; ++c) bits[c] = BitDe(static_cast<unsigned char>(c));
    }
};

inline constexpr TablaDeBits kBits{};

}  // namespace detalle

// The huella of `texto`: the bits of all its bytes, four bytes a turn into four words, so that
// the loop's own count and test are made once for four bytes. A byte a turn, a whole run on 2 MB
// generated documents takes 348.4 against 335.3 million instructions on the guideline mix and
// 466.1 against 452.5 million on the outcome-heavy mix (callgrind, at d06e23d), 3.9 % and 3.0 %
// more: every line is read this way up to four times (two conversions, two steps of --prepare).
constexpr Huella HuellaDe(std::string_view texto) noexcept {
    const auto bit = [&texto](std::size_t k) {
        return detalle::kBits.bits[static_cast<unsigned char>(texto[k])];
    };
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

// The bit of one byte; 0 for a byte that has none.
constexpr Huella HuellaDeByte(char c) noexcept {
    return detalle::kBits.bits[static_cast<unsigned char>(c)];
}

// Whether a literal of huella `literal` may occur in a text of huella `texto`. False means it
// surely does not; true means it has to be searched.
constexpr bool PuedeContener(Huella texto, Huella literal) noexcept {
    return (literal & ~texto) == 0;
}

}  // namespace ovrgen
