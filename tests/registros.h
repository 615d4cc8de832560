// The records of a list as plain values, for tests that compare or keep them.
#pragma once

#include <vector>

#include "K_Area.h"
#include "lista_registros.h"

namespace ovrgen {

inline std::vector<K_Area> Registros(const ListaRegistros& lista) {
    std::vector<K_Area> registros;
    registros.reserve(lista.size());
    for (std::size_t k = 0; k < lista.size(); ++k) registros.push_back(lista[k].Copia());
    return registros;
}

}  // namespace ovrgen
