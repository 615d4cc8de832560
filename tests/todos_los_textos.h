// Every short text over a small alphabet, for the tests that compare a function with its plain
// reference (tests/referencia) on all small inputs at once, as RE2's exhaustive tests do: where
// random texts find a fault by chance, these find every fault that a text of that size can show.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace todos_los_textos {

// Calls `prueba(texto)` for every text made of at most `maximo` atoms of `atomos` one after
// another, the empty text and the shorter texts first: 1 + A + A^2 + ... + A^maximo calls for A
// atoms. An atom may have several bytes ("\r\n", "214748364"), so that a text of a few atoms can
// hold a line end or a long number. Stops at the first call that returns false. Returns the
// number of calls.
// Example: atoms {"a", "b"} and maximo 2 give "", "a", "b", "aa", "ab", "ba", "bb".
template <typename Prueba>
std::size_t ParaCadaTexto(const std::vector<std::string>& atomos, std::size_t maximo,
                          Prueba prueba) {
    if (atomos.empty()) maximo = 0;  // the empty text is the only one
    std::size_t llamadas = 0;
    std::vector<std::size_t> indices;  // the atoms of the text, counted up as an odometer
    std::string texto;
    for (std::size_t largo = 0; largo <= maximo; ++largo) {
        indices.assign(largo, 0);
        for (;;) {
            texto.clear();
            for (const std::size_t i : indices) texto += atomos[i];
            ++llamadas;
            if (!prueba(texto)) return llamadas;
            std::size_t k = largo;
            while (k > 0 && ++indices[k - 1] == atomos.size()) indices[--k] = 0;
            if (k == 0) break;
        }
    }
    return llamadas;
}

}  // namespace todos_los_textos
