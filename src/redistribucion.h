// Outcome redistribution: after reading, the learning outcomes of the area "PL" are copied to the
// earlier units of that area.
#pragma once

#include <cstddef>
#include <vector>

#include "K_Area.h"
#include "lista_registros.h"

namespace ovrgen {

// BuscarCopiar: the "PL" rows that take part, in list order: every "PL" unit row with Core-Tier1
// or Core-Tier2 hours (a tier that is not exactly "0") and every "PL" outcome row, up to the first
// "PL" unit row whose two tiers are both "0". That row stops the scan and is not taken.
std::vector<K_Area> BuscarCopiar(const ListaRegistros& Origen);

// BuscarObjetivos: the rows of `Origen` whose COD_T is "o", in order.
std::vector<K_Area> BuscarObjetivos(std::vector<K_Area> Origen);

// The redistribution of a list, its selection taken once: how many rows it appends, which a large
// "PL" area may count in millions and the run says before it tries, and the appending itself.
class Redistribucion {
public:
    explicit Redistribucion(const ListaRegistros& ListaCSV);
    // How many rows Aplicar appends, counted without making them.
    std::size_t Copias() const;
    // Appends to `ListaCSV`, the list the selection was taken from, one row for every pair (T, O)
    // where T is a row of BuscarCopiar(ListaCSV), O an outcome row at or after T in that
    // selection, and their unit names differ: O relabelled with T's area and unit. Rows come in
    // the order of T, and for one T in the order of O, so an outcome reaches an earlier unit once
    // per selected row of that unit. The work is proportional to the list plus the rows appended.
    void Aplicar(ListaRegistros& ListaCSV) const;

private:
    template <typename Racha>
    void Recorrer(Racha racha) const;

    std::vector<K_Area> ListaCSVTemporal;
    std::vector<K_Area> ListaCSVTemporalObjetivos;
    // For each outcome, one past the end of the run of consecutive outcomes of its unit.
    std::vector<std::size_t> fines;
};

}  // namespace ovrgen
