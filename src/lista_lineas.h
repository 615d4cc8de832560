// The lines of a document that a warning names: how many there are and the first few, told the
// one way every warning tells them.
#pragma once

#include <cstddef>
#include <string>

namespace ovrgen {

struct ListaLineas {
    std::size_t cuantas = 0;
    std::size_t primeras[3] = {};
    // Counts line `numero` (counted from 1), once however many times in a row it is given.
    void Anotar(std::size_t numero);
    // "(line 4)", "(lines 4, 9, 12)", "(lines 4, 9, 12, ...)"; empty when there is none.
    std::string Texto() const;
    // The first line given, or 0.
    std::size_t Primera() const { return cuantas > 0 ? primeras[0] : 0; }

private:
    std::size_t ultima_ = 0;
};

}  // namespace ovrgen
