// The change table: one row per changed unit or element of a comparison (comparacion.h), as CSV
// text in the table's own rules (csv.h), handed on in pieces to whoever stores it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "comparacion.h"
#include "csv.h"

namespace ovrgen {

// The fourteen columns of the change table, in order.
inline constexpr std::string_view kColumnasCambios[] = {
    "CHANGE",     "STR_KA",     "STR_KU",          "COD_T",          "OLD_SEC",
    "NEW_SEC",    "OLD_LEVEL",  "NEW_LEVEL",       "OLD_TIER_1",     "NEW_TIER_1",
    "OLD_TIER_2", "NEW_TIER_2", "OLD_DESCRIPTION", "NEW_DESCRIPTION"};

// The text of column `columna` (an index of kColumnasCambios) in the row of `cambio`, as a CSV
// reader gives it back. STR_KA, STR_KU and COD_T are NEW's, or OLD's for a row removed; the OLD_
// and NEW_ columns are each side's, empty where the side has no row. A unit's row gives its names
// as its descriptions when it was renamed, and its rows' descriptions otherwise.
std::string CampoCambio(const Cambio& cambio, const ListaRegistros& anterior,
                        const ListaRegistros& nuevo, std::size_t columna);

// The whole change table: the header line, then one row per change in order, each ending in
// CR LF. STR_KU and the two descriptions stand in double quotes with inner quotes doubled, as the
// main table's STR_KU and STR_DESCRIPTION; another column is quoted only when its text holds a
// comma, a quote, a CR or an LF. The bytes are the documents' Windows-1252, or UTF-8 (csv.h).
// Stops at the first piece `escribir` refuses and returns false.
bool EscribirCambios(const Comparacion& comparacion, const ListaRegistros& anterior,
                     const ListaRegistros& nuevo,
                     const std::function<bool(std::string_view)>& escribir,
                     Codificacion codificacion = Codificacion::Windows1252);

}  // namespace ovrgen
