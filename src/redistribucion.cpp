#include "redistribucion.h"

#include <cstddef>
#include <utility>

namespace ovrgen {

namespace {

bool EsUnidadSinHoras(const VistaArea& r) {
    return r.COD_T == "k" && r.NUM_TIER_1 == "0" && r.NUM_TIER_2 == "0";
}

// For each outcome, the index one past the end of the run of consecutive outcomes that share its
// unit name. A pass skips such a run whole when the name is its own, so every run it visits yields
// rows, but for at most one run per foreign run between them. This is a bound on the work for
// hostile input, not a speed mechanism: it keeps the work in proportion to the rows appended
// instead of the square of a unit's outcomes. On a 2.1 MB document of one "PL" unit with 28,600
// outcomes, which appends nothing, a whole run takes 396 million instructions with it and 36,902
// million with each outcome compared in turn (callgrind); on the 2 MB generated documents it
// changes a whole run by less than 0.1 %.
std::vector<std::size_t> FinesDeRacha(const std::vector<K_Area>& objetivos) {
    std::vector<std::size_t> fines(objetivos.size());
    for (std::size_t k = objetivos.size(); k-- > 0;) {
        const bool sigue =
            k + 1 < objetivos.size() && objetivos[k + 1].STR_KU == objetivos[k].STR_KU;
        fines[k] = sigue ? fines[k + 1] : k + 1;
    }
    return fines;
}

}  // namespace

std::vector<K_Area> BuscarCopiar(const ListaRegistros& Origen) {
    std::vector<K_Area> Destino;
    for (std::size_t k = 0; k < Origen.size(); ++k) {
        const VistaArea F = Origen[k];
        if (F.STR_KA != "PL") continue;
        if (EsUnidadSinHoras(F)) break;
        if (F.COD_T == "k" || F.COD_T == "o") Destino.push_back(F.Copia());
    }
    return Destino;
}

std::vector<K_Area> BuscarObjetivos(std::vector<K_Area> Origen) {
    std::vector<K_Area> Destino;
    for (K_Area& fila : Origen)
        if (fila.COD_T == "o") Destino.push_back(std::move(fila));
    return Destino;
}

Redistribucion::Redistribucion(const ListaRegistros& ListaCSV)
    : ListaCSVTemporal(BuscarCopiar(ListaCSV)),
      ListaCSVTemporalObjetivos(BuscarObjetivos(ListaCSVTemporal)),
      fines(FinesDeRacha(ListaCSVTemporalObjetivos)) {}

// Calls `racha(T, k)` for every T of the selection and every run of outcomes, from index k to
// fines[k], that T receives, in the order of the copies.
template <typename Racha>
void Redistribucion::Recorrer(Racha racha) const {
    // The outcomes at or after the current T start at index `primero`: T itself when it is one.
    std::size_t primero = 0;
    for (const K_Area& T : ListaCSVTemporal) {
        for (std::size_t k = primero; k < ListaCSVTemporalObjetivos.size(); k = fines[k])
            if (ListaCSVTemporalObjetivos[k].STR_KU != T.STR_KU) racha(T, k);
        if (T.COD_T == "o") ++primero;
    }
}

std::size_t Redistribucion::Copias() const {
    std::size_t copias = 0;
    Recorrer([&](const K_Area&, std::size_t k) { copias += fines[k] - k; });
    return copias;
}

// The copies are appended to the list that is read: the selection was taken first, from the rows
// the line loop emitted, so no appended row is ever selected again.
void Redistribucion::Aplicar(ListaRegistros& ListaCSV) const {
    Recorrer([&](const K_Area& T, std::size_t k) {
        for (std::size_t o = k; o < fines[k]; ++o) {
            const K_Area& O = ListaCSVTemporalObjetivos[o];
            ListaCSV.push_back(VistaArea{T.STR_KA, T.STR_KU, O.NUM_SEC, O.COD_T, O.COD_LEVEL,
                                         O.NUM_TIER_1, O.NUM_TIER_2, O.STR_DESCRIPTION});
        }
    });
}

}  // namespace ovrgen
