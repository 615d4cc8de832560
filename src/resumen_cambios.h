// The summary of a comparison (comparacion.h), per knowledge area and for all of them: units added,
// removed and renamed, Core-Tier1 and Core-Tier2 hours before and after, and topics and outcomes
// added, removed, reworded, moved and with a changed level. `ovrgen --compare` prints it and the
// page shows it; both take these figures as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "comparacion.h"

namespace ovrgen {

// What a summary of changes counts of one kind of element (topics, or outcomes).
struct CambiosElementos {
    std::uint64_t agregados = 0;
    std::uint64_t quitados = 0;
    std::uint64_t reformulados = 0;
    std::uint64_t movidos = 0;
    std::uint64_t nivel = 0;
};

struct CifrasCambios {
    std::string area;  // STR_KA as the tables write it
    std::uint64_t unidadesAgregadas = 0;
    std::uint64_t unidadesQuitadas = 0;
    std::uint64_t unidadesRenombradas = 0;
    // Horas (resumen.h) of the units' rows "k", summed over the area in each document.
    std::uint64_t tier1Antes = 0;
    std::uint64_t tier1Despues = 0;
    std::uint64_t tier2Antes = 0;
    std::uint64_t tier2Despues = 0;
    CambiosElementos topicos;     // rows "t", sub-items included
    CambiosElementos resultados;  // rows "o"
};

struct ResumenCambios {
    // One entry per area: NEW's areas in the order of their first row, then those of OLD alone.
    std::vector<CifrasCambios> areas;
    CifrasCambios total;  // named kTodasLasAreas
    // Whether anything changed at all: a change row, whatever its kind.
    bool hayCambios = false;
};

ResumenCambios ResumirCambios(const Comparacion& comparacion, const ListaRegistros& anterior,
                              std::size_t filasAnterior, const ListaRegistros& nuevo,
                              std::size_t filasNuevo);

// The columns of the summary after the area's name, in order: each under its group (named on its
// first column), with its name and how it reads its figure. The terminal's text and the page's
// table both show them so.
struct ColumnaResumenCambios {
    std::string_view grupo;
    std::string_view nombre;
    std::uint64_t (*cifra)(const CifrasCambios&);
};
// clang-format off
inline constexpr ColumnaResumenCambios kColumnasResumenCambios[] = {
    {"Units", "added", [](const CifrasCambios& c) { return c.unidadesAgregadas; }},
    {"", "removed", [](const CifrasCambios& c) { return c.unidadesQuitadas; }},
    {"", "renamed", [](const CifrasCambios& c) { return c.unidadesRenombradas; }},
    {"Core-Tier1", "before", [](const CifrasCambios& c) { return c.tier1Antes; }},
    {"", "after", [](const CifrasCambios& c) { return c.tier1Despues; }},
    {"Core-Tier2", "before", [](const CifrasCambios& c) { return c.tier2Antes; }},
    {"", "after", [](const CifrasCambios& c) { return c.tier2Despues; }},
    {"Topics", "added", [](const CifrasCambios& c) { return c.topicos.agregados; }},
    {"", "removed", [](const CifrasCambios& c) { return c.topicos.quitados; }},
    {"", "reworded", [](const CifrasCambios& c) { return c.topicos.reformulados; }},
    {"", "moved", [](const CifrasCambios& c) { return c.topicos.movidos; }},
    {"", "level", [](const CifrasCambios& c) { return c.topicos.nivel; }},
    {"Outcomes", "added", [](const CifrasCambios& c) { return c.resultados.agregados; }},
    {"", "removed", [](const CifrasCambios& c) { return c.resultados.quitados; }},
    {"", "reworded", [](const CifrasCambios& c) { return c.resultados.reformulados; }},
    {"", "moved", [](const CifrasCambios& c) { return c.resultados.movidos; }},
    {"", "level", [](const CifrasCambios& c) { return c.resultados.nivel; }},
};
// clang-format on

// The figure of column `columna` (an index of kColumnasResumenCambios) of `cifras`; 0 past them.
std::uint64_t CifraDeCambios(const CifrasCambios& cifras, std::size_t columna);

// The summary for a terminal, aligned as TextoResumen aligns --summary: two header lines that
// group the columns (Units, Core-Tier1, Core-Tier2, Topics, Outcomes) and name them, one line per
// area, then the total. Every line ends in LF. Without any change, the one line kSinCambios.
std::string TextoResumenCambios(const ResumenCambios& resumen);

inline constexpr std::string_view kSinCambios =
    "No change: both drafts give the same units, hours, topics and outcomes.\n";

}  // namespace ovrgen
