/*
 * Stores the first few line numbers and merely counts later ones, which Texto shows as an
 * ellipsis.
 */
#include "lista_lineas.h"

#include <iterator>

namespace ovrgen {

void ListaLineas::Anotar(std::size_t numero) {
    // Only the latest number is compared, so 4, 4, 9, 4 counts three.
    if (cuantas > 0 && numero == ultima_) return;
    if (cuantas < std::size(primeras)) primeras[cuantas] = numero;
    ultima_ = numero;
    ++cuantas;
}

std::string ListaLineas::Texto() const {
    if (cuantas == 0) return {};
    std::string texto = cuantas == 1 ? "(line " : "(lines ";
    // The count can exceed the array, hence both bounds.
    for (std::size_t k = 0; k < cuantas && k < std::size(primeras); ++k)
        texto += (k > 0 ? ", " : "") + std::to_string(primeras[k]);
    return texto + (cuantas > std::size(primeras) ? ", ...)" : ")");
}

}  // namespace ovrgen
