// K_Area: the record of one row of the table.
#pragma once

#include <string>
#include <string_view>

namespace ovrgen {

// One row of the table: a knowledge unit ("k"), a topic ("t") or a learning outcome ("o").
// Hours and line numbers are texts, stored exactly as the line rules cut them.
struct K_Area {
    std::string STR_KA;
    std::string STR_KU;
    std::string NUM_SEC;
    std::string COD_T;
    std::string COD_LEVEL;
    std::string NUM_TIER_1;
    std::string NUM_TIER_2;
    std::string STR_DESCRIPTION;

    friend bool operator==(const K_Area& a, const K_Area& b) {
        return a.STR_KA == b.STR_KA && a.STR_KU == b.STR_KU && a.NUM_SEC == b.NUM_SEC &&
               a.COD_T == b.COD_T && a.COD_LEVEL == b.COD_LEVEL && a.NUM_TIER_1 == b.NUM_TIER_1 &&
               a.NUM_TIER_2 == b.NUM_TIER_2 && a.STR_DESCRIPTION == b.STR_DESCRIPTION;
    }
    friend bool operator!=(const K_Area& a, const K_Area& b) { return !(a == b); }
};

// What leads the description of a sub-item, a topic row ("t") of the second level.
inline constexpr std::string_view kMarcaSubtema = "----->";

inline bool EsSubtema(std::string_view descripcion) {
    return descripcion.substr(0, kMarcaSubtema.size()) == kMarcaSubtema;
}

}  // namespace ovrgen
