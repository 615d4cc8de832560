// The summary of a table, the curriculum at a glance: per knowledge area, its units, topics,
// sub-items, outcomes by level and Core-Tier1 and Core-Tier2 hours, and the same for all areas.
// `ovrgen --summary` prints it and the web page shows it; both take these figures as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lista_registros.h"

namespace ovrgen {

// The outcome levels (COD_LEVEL of an "o" row) in the order a summary shows them, with the names
// the page gives them. An outcome whose level the rules carried over from a unit or topic row has
// another code ("n"); a summary shows such codes after these, in byte order.
struct NombreDeNivel {
    std::string_view codigo;
    std::string_view nombre;
};
inline constexpr NombreDeNivel kNiveles[] = {
    {"k", "knowledge"},  {"a", "application"},
    {"e", "evaluation"}, {"a-e", "application and evaluation"},
    {"-", "no level"},
};

// The name of a level code in kNiveles; empty for any other code.
std::string_view NombreNivel(std::string_view codigo);

// What a summary counts of one area, or of all of them.
struct CifrasArea {
    std::string area;            // STR_KA as the table writes it
    std::uint64_t unidades = 0;  // rows "k"
    std::uint64_t topicos = 0;   // rows "t" whose description does not begin with "----->"
    std::uint64_t subtemas = 0;  // rows "t" whose description begins with "----->"
    std::vector<std::uint64_t> resultados;  // rows "o", one count per level of Resumen::niveles
    std::uint64_t tier1 = 0;                // Horas(NUM_TIER_1) summed over the rows "k"
    std::uint64_t tier2 = 0;                // Horas(NUM_TIER_2) summed over the rows "k"
};

struct Resumen {
    // The level codes that the outcomes carry: those of kNiveles in its order, then any other.
    std::vector<std::string> niveles;
    // One entry per area, in the order of the area's first row.
    std::vector<CifrasArea> areas;
    // Every area added up, under the name kTodasLasAreas.
    CifrasArea total;
};

// The name of the summary's total.
inline constexpr std::string_view kTodasLasAreas = "All areas";

// The hours of a NUM_TIER_1 or NUM_TIER_2 text, as a summary adds them up: the text without the
// blanks, tabs, line ends, form feeds, vertical tabs and no-break spaces (0xA0) around it must be
// ASCII digits, which give their value ("3 " gives 3, "12" gives 12); any other text, such as ""
// or "2-3" or a cut of a longer line, counts as 0. A value beyond 64 bits counts as the largest
// 64-bit value, and sums stop there too.
std::uint64_t Horas(std::string_view texto);

// Hours added up as a summary adds them: a sum beyond 64 bits stops at the largest 64-bit value.
std::uint64_t SumarHoras(std::uint64_t a, std::uint64_t b);

// The summary of the first `filas` rows of `lista`, the rows the document gives itself: the copies
// of the "PL" outcomes that the redistribution appends after them repeat rows already counted.
// Example: the rows {SE k 3 0}, {SE t "Design"}, {SE t "----->Cohesion"}, {SE o k} give the area
// SE with 1 unit, 1 topic, 1 sub-item, 1 outcome at level k, 3 and 0 hours.
Resumen Resumir(const ListaRegistros& lista, std::size_t filas);

// The summary as a plain-text table for a terminal: a header line naming the columns (Area,
// Units, Topics, Sub-items, one column per level of `resumen.niveles` headed by its code,
// Core-Tier1, Core-Tier2), one line per area, then the total. Figures are right-aligned under
// their headers, the area names left-aligned, two blanks between columns; every line ends in LF.
std::string TextoResumen(const Resumen& resumen);

}  // namespace ovrgen
