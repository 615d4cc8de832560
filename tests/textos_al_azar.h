// Random texts for the tests that compare a function with its reference or with a plain search on
// many inputs: one seeded generator, so that a failing text comes back on every run, and the few
// shapes of text that those functions meet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace textos_al_azar {

// A sequence of draws fixed by its seed. Plain modulo keeps it the same on every standard library,
// which std::uniform_int_distribution does not.
class Azar {
public:
    explicit Azar(std::uint32_t semilla) : motor_(semilla) {}

    // A number from 0 to n - 1.
    std::size_t Hasta(std::size_t n) { return static_cast<std::size_t>(motor_()) % n; }

    // True one time in n.
    bool UnaVezEn(std::size_t n) { return Hasta(n) == 0; }

    // One of the elements of `opciones`.
    template <typename T, std::size_t N>
    const T& Uno(const T (&opciones)[N]) {
        return opciones[Hasta(N)];
    }

private:
    std::mt19937 motor_;
};

// The pieces that the line rules look for: markers, level tags, headings, list and margin
// numbers, blanks and double blanks, line ends, the bullet, quotes, punctuation, and letters and
// words between them.
inline constexpr std::string_view kPiezasDeReglas[] = {
    " ",
    "  ",
    "1",
    "2",
    "12",
    "120",
    "121",
    "-",
    ".",
    ". ",
    "(",
    ")",
    "[",
    "]",
    "/",
    "o ",
    "\x95 ",
    "Topics:",
    " for all ",
    "[Core-Tier1]",
    "[Core-Tier2]",
    "[Elective]",
    "[elective]",
    " Core-Tier1 hours",
    " Core-Tier2 hours",
    " Core-Tier1 hour",
    " Core-Tier2 hour]",
    "and ",
    "Motivation: ",
    "Implementation and use of:",
    " [Knowledge]",
    " [knowledge]",
    " [Application]",
    " [application level]",
    " [Evaluation]",
    " [Application, Evaluation]",
    " (knowledge)",
    " (comprehension)",
    " (application)",
    "(evaluation)",
    " [Comprehension]",
    "Learning Outcomes:",
    "Learning outcomes",
    "[Core",
    "Students should be able to apply",
    "; [Halvek: Why is this listed as a topic?]",
    "SE/",
    "PL/",
    "Unit",
    "Explain",
    "x",
    "Z",
    "3.4.1",
    "\r",
    "\n",
    "\r\n",
    "The topics listed here are related to knowledge units",
    "\"",
    "\x93",
    ",",
    ";",
    ":",
};

// Bytes for digit-rich texts: digits, blanks (two in a row more often), minus signs, full stops
// and parentheses, the "1" that a list number most often is and the ". " that ends one.
inline constexpr std::string_view kCifras = "0123456789  -.(x)1. -(";

// Bytes for the literal search, which takes ways of its own for patterns led by blanks or made of
// blanks alone: blanks most of all, a few letters, "[" and "." and "1".
inline constexpr std::string_view kBlancosYLetras = "   ab[K.1";

// A text of `piezas` pieces drawn from kPiezasDeReglas.
inline std::string TextoDePiezas(Azar& azar, std::size_t piezas) {
    std::string texto;
    for (std::size_t k = 0; k < piezas; ++k) texto += azar.Uno(kPiezasDeReglas);
    return texto;
}

// A text of `largo` bytes drawn from `bytes`.
inline std::string TextoDeBytes(Azar& azar, std::string_view bytes, std::size_t largo) {
    std::string texto;
    for (std::size_t k = 0; k < largo; ++k) texto += bytes[azar.Hasta(bytes.size())];
    return texto;
}

// A text of `piezas` pieces for the number stripping: two in three a byte of kCifras, the others a
// number from 8 below to 81 above one of `bases` (around and just outside a stripping window),
// with a blank before it one time in two and ". " after it one time in three.
inline std::string TextoConNumeros(Azar& azar, std::size_t piezas,
                                   const std::vector<std::int32_t>& bases) {
    std::string texto;
    for (std::size_t k = 0; k < piezas; ++k) {
        if (!azar.UnaVezEn(3)) {
            texto += kCifras[azar.Hasta(kCifras.size())];
            continue;
        }
        const std::int64_t base = bases[azar.Hasta(bases.size())];
        if (azar.UnaVezEn(2)) texto += ' ';
        texto += std::to_string(base + static_cast<std::int64_t>(azar.Hasta(90)) - 8);
        if (azar.UnaVezEn(3)) texto += ". ";
    }
    return texto;
}

}  // namespace textos_al_azar
