// The parser state: the variables of the line loop that the line rules read and write in place.
// It has a header of its own so that the rules depend on the state alone, not on the line loop that
// runs them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "linea.h"
#include "lista_registros.h"

namespace ovrgen {

// Everything the line rules read and write, for the whole run. Nothing is reset between lines:
// each value stands until a rule or an emission writes it again.
struct EstadoParser {
    // The current line, without its line end, read once (linea.h): its text is a view of the line
    // where the line loop holds it, not a copy. The rules only read it; the outcome rule empties
    // it for a remark to reviewers.
    Linea LineaCompleta;
    std::int64_t NUM_SEC_I = 0;  // number of the current line from 0; 64 bits, so it never wraps
    // NUM_SEC, its decimal text, is rendered by the emission when a record takes it: no rule
    // reads it.

    // The current values for the next record. The two codes are always one of the rules' own
    // literals ("k", "t", "o"; "n", "a", "k", "e", "a-e", "-").
    std::string STR_KA;
    std::string STR_KU;
    std::string COD_T;
    std::string COD_LEVEL;
    std::string NUM_TIER_1;
    std::string NUM_TIER_2;
    std::string STR_DESCRIPTION;

    std::string NUM_TIER_2_T;        // the unit's Core-Tier2 hours, for the "[Core-Tier2]" marker
    std::int32_t NumeroInicial = 0;  // base number for EliminarNumeros, from the last "[" line
    bool bandera = false;            // records may be emitted: the unit's topics have begun
    bool bandera2 = false;           // the current Core-Tier2 hours stay on further records
    bool bandera3 = false;           // bullet lines count as topics

    ListaRegistros ListaCSV;  // every record emitted so far, in order

    // The description of RenglonCSV, the last emitted record, which while the lines are read is
    // the last record of ListaCSV. Before the first emission it is "X", so that the first
    // description to be emitted, usually the empty one of a unit row, differs from it.
    std::string_view DescripcionRenglonCSV() const {
        return ListaCSV.empty() ? std::string_view("X") : ListaCSV.DescripcionFinal();
    }
};

}  // namespace ovrgen
