// EliminarNumeros: the stripping of margin line numbers and list numbers from a description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovrgen {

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

}  // namespace ovrgen
