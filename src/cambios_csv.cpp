#include "cambios_csv.h"

#include <iterator>

#include "windows1252.h"

namespace ovrgen {

namespace {

// The change table is handed on in pieces of about this size, as the main table is.
constexpr std::size_t kTramoCambios = std::size_t{256} << 10;

// The columns written in double quotes whatever they hold, as the main table's STR_KU and
// STR_DESCRIPTION are.
constexpr bool kEntreComillas[] = {false, false, true,  false, false, false, false,
                                   false, false, false, false, false, true,  true};
static_assert(std::size(kEntreComillas) == std::size(kColumnasCambios));

std::string_view Campo(const ListaRegistros& lista, std::size_t fila,
                       std::string_view VistaArea::*campo) {
    return fila == kSinFila ? std::string_view() : lista[fila].*campo;
}

// The fields of the columns OLD_SEC to NEW_TIER_2, each for a pair of columns; the descriptions
// follow them.
constexpr std::string_view VistaArea::*kCamposPorPares[] = {
    &VistaArea::NUM_SEC, &VistaArea::COD_LEVEL, &VistaArea::NUM_TIER_1, &VistaArea::NUM_TIER_2};
static_assert(4 + 2 * std::size(kCamposPorPares) + 2 == std::size(kColumnasCambios));

// A unit's row told renamed gives its names as its descriptions.
std::string_view Descripcion(const Cambio& c, const ListaRegistros& lista, std::size_t fila) {
    const bool nombre = (c.tipos & kRenombrado) != 0;
    return Campo(lista, fila, nombre ? &VistaArea::STR_KU : &VistaArea::STR_DESCRIPTION);
}

}  // namespace

std::string CampoCambio(const Cambio& c, const ListaRegistros& anterior,
                        const ListaRegistros& nuevo, std::size_t columna) {
    // Where the change is told: NEW's row, or the unit it was removed from, or OLD's row.
    const bool enNuevo = c.nuevo != kSinFila || c.unidadNueva != kSinFila;
    const ListaRegistros& lugar = enNuevo ? nuevo : anterior;
    const std::size_t filaLugar = c.nuevo != kSinFila ? c.nuevo
                                  : enNuevo           ? c.unidadNueva
                                                      : c.anterior;
    if (columna == 0) return NombreCambio(c.tipos);
    if (columna == 3) {
        return std::string(c.nuevo != kSinFila ? Campo(nuevo, c.nuevo, &VistaArea::COD_T)
                                               : Campo(anterior, c.anterior, &VistaArea::COD_T));
    }
    if (columna == 1 || columna == 2) {
        const auto campo = columna == 1 ? &VistaArea::STR_KA : &VistaArea::STR_KU;
        return std::string(Campo(lugar, filaLugar, campo));
    }
    if (columna >= 4 && columna < std::size(kColumnasCambios)) {
        // From OLD_SEC on, the columns go by pairs: OLD's field, then NEW's.
        const bool deNuevo = (columna - 4) % 2 == 1;
        const ListaRegistros& lista = deNuevo ? nuevo : anterior;
        const std::size_t fila = deNuevo ? c.nuevo : c.anterior;
        const std::size_t par = (columna - 4) / 2;
        if (par == std::size(kCamposPorPares)) return std::string(Descripcion(c, lista, fila));
        return std::string(Campo(lista, fila, kCamposPorPares[par]));
    }
    return {};
}

bool EscribirCambios(const Comparacion& comparacion, const ListaRegistros& anterior,
                     const ListaRegistros& nuevo,
                     const std::function<bool(std::string_view)>& escribir,
                     Codificacion codificacion) {
    // Each byte is one character in either encoding, so a piece cut anywhere converts alone.
    const auto entregar = [&](const std::string& tramo) {
        return escribir(codificacion == Codificacion::Utf8 ? Utf8DeWindows1252(tramo) : tramo);
    };
    std::string tramo;
    for (std::size_t k = 0; k < std::size(kColumnasCambios); ++k) {
        if (k > 0) tramo += ',';
        tramo += kColumnasCambios[k];
    }
    tramo += "\r\n";
    for (const Cambio& c : comparacion.cambios) {
        for (std::size_t k = 0; k < std::size(kColumnasCambios); ++k) {
            if (k > 0) tramo += ',';
            AgregarColumnaCSV(tramo, CampoCambio(c, anterior, nuevo, k), kEntreComillas[k]);
        }
        tramo += "\r\n";
        if (tramo.size() >= kTramoCambios) {
            if (!entregar(tramo)) return false;
            tramo.clear();
        }
    }
    return entregar(tramo);
}

}  // namespace ovrgen
