/*
 * Counts the rows of a record list per area and lays the counts out as a plain-text table. Resumir
 * makes one pass over the rows, filling a Cuenta for each area, then fixes one sorted set of level
 * codes so that every area's outcome counts line up by index, and adds the areas into a total.
 * TextoResumen relies on that alignment when it prints the result. Hour sums stop at the largest
 * 64-bit value instead of wrapping round.
 */
#include "resumen.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace ovrgen {

namespace {

constexpr std::uint64_t kMaximo = std::numeric_limits<std::uint64_t>::max();

// The bytes that the page's reading of the table trimmed from hours: JavaScript's white space
// among the characters that Windows-1252 bytes decode to.
bool EsEspacio(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\xA0'; }

// An area while the rows are counted: its outcomes per level code, in the order the codes come.
struct Cuenta {
    CifrasArea cifras;
    // The codes are views, not copies, so the text they point to must outlive the count; Resumir
    // copies them into strings for its result.
    std::vector<std::pair<std::string_view, std::uint64_t>> porNivel;

    void Resultado(std::string_view nivel) {
        for (auto& [codigo, cuantos] : porNivel) {
            if (codigo == nivel) {
                ++cuantos;
                return;
            }
        }
        porNivel.emplace_back(nivel, 1);
    }

    std::uint64_t Resultados(std::string_view nivel) const {
        for (const auto& [codigo, cuantos] : porNivel)
            if (codigo == nivel) return cuantos;
        return 0;
    }
};

// kNiveles' codes first, in their order, then the others in byte order.
bool VaAntes(std::string_view a, std::string_view b) {
    // A code outside kNiveles gets the table's size as its place, so all such codes come last and
    // tie, and the byte comparison decides between them.
    const auto lugar = [](std::string_view codigo) {
        std::size_t k = 0;
        while (k < std::size(kNiveles) && kNiveles[k].codigo != codigo) ++k;
        return k;
    };
    const std::size_t la = lugar(a);
    const std::size_t lb = lugar(b);
    return la != lb ? la < lb : a < b;
}

void Agregar(CifrasArea& total, const CifrasArea& area) {
    total.unidades += area.unidades;
    total.topicos += area.topicos;
    total.subtemas += area.subtemas;
    // The total needs at least as many outcome counts as the area: Resumir sizes it with zeros
    // before the first call.
    for (std::size_t k = 0; k < area.resultados.size(); ++k)
        total.resultados[k] += area.resultados[k];
    total.tier1 = SumarHoras(total.tier1, area.tier1);
    total.tier2 = SumarHoras(total.tier2, area.tier2);
}

std::string Cifra(std::uint64_t n) { return std::to_string(n); }

}  // namespace

std::string_view NombreNivel(std::string_view codigo) {
    for (const NombreDeNivel& nivel : kNiveles)
        if (nivel.codigo == codigo) return nivel.nombre;
    return {};
}

std::uint64_t SumarHoras(std::uint64_t a, std::uint64_t b) {
    // Tested by subtraction because a + b could already have wrapped: with a at kMaximo - 1 and b
    // at 3, 3 > 1 gives kMaximo.
    return b > kMaximo - a ? kMaximo : a + b;
}

std::uint64_t Horas(std::string_view texto) {
    while (!texto.empty() && EsEspacio(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && EsEspacio(texto.back())) texto.remove_suffix(1);
    if (texto.empty()) return 0;
    std::uint64_t valor = 0;
    for (const char c : texto) {
        // One byte that is not a digit voids the whole text, so "3.5" and "-2" count as 0, not as
        // 3 or 2.
        if (c < '0' || c > '9') return 0;
        const auto cifra = static_cast<std::uint64_t>(c - '0');
        // The limit is checked before multiplying. Once at kMaximo the value stays there, though a
        // later non-digit still turns the result into 0.
        valor = valor > (kMaximo - cifra) / 10 ? kMaximo : valor * 10 + cifra;
    }
    return valor;
}

Resumen Resumir(const ListaRegistros& lista, std::size_t filas) {
    std::vector<Cuenta> cuentas;
    std::size_t actual = 0;  // the area of the row before: rows of one area come together
    for (std::size_t k = 0; k < filas && k < lista.size(); ++k) {
        const VistaArea fila = lista[k];
        // A change of area searches the earlier ones before adding a new one, so an area that
        // comes back later is still counted once, and areas keep the order of their first row.
        if (actual >= cuentas.size() || cuentas[actual].cifras.area != fila.STR_KA) {
            actual = 0;
            while (actual < cuentas.size() && cuentas[actual].cifras.area != fila.STR_KA) ++actual;
            if (actual == cuentas.size()) {
                cuentas.emplace_back();
                cuentas.back().cifras.area = std::string(fila.STR_KA);
            }
        }
        Cuenta& cuenta = cuentas[actual];
        CifrasArea& c = cuenta.cifras;
        if (fila.COD_T == "k") {
            ++c.unidades;
            c.tier1 = SumarHoras(c.tier1, Horas(fila.NUM_TIER_1));
            c.tier2 = SumarHoras(c.tier2, Horas(fila.NUM_TIER_2));
        } else if (fila.COD_T == "t") {
            ++(EsSubtema(fila.STR_DESCRIPTION) ? c.subtemas : c.topicos);
        } else if (fila.COD_T == "o") {
            cuenta.Resultado(fila.COD_LEVEL);
        }
    }

    Resumen resumen;
    for (const Cuenta& cuenta : cuentas) {
        for (const auto& [codigo, cuantos] : cuenta.porNivel) {
            if (std::find(resumen.niveles.begin(), resumen.niveles.end(), codigo) ==
                resumen.niveles.end())
                resumen.niveles.emplace_back(codigo);
        }
    }
    // Sorted before any counts are copied out, since each area's resultados follows this order,
    // with 0 for a level the area lacks.
    std::sort(resumen.niveles.begin(), resumen.niveles.end(), VaAntes);
    resumen.total.area = std::string(kTodasLasAreas);
    resumen.total.resultados.assign(resumen.niveles.size(), 0);
    for (Cuenta& cuenta : cuentas) {
        for (const std::string& nivel : resumen.niveles)
            cuenta.cifras.resultados.push_back(cuenta.Resultados(nivel));
        // The area must be added to the total before the next line moves its figures away.
        Agregar(resumen.total, cuenta.cifras);
        resumen.areas.push_back(std::move(cuenta.cifras));
    }
    return resumen;
}

std::string TextoResumen(const Resumen& resumen) {
    std::vector<std::vector<std::string>> lineas;
    std::vector<std::string> encabezado = {"Area", "Units", "Topics", "Sub-items"};
    encabezado.insert(encabezado.end(), resumen.niveles.begin(), resumen.niveles.end());
    encabezado.insert(encabezado.end(), {"Core-Tier1", "Core-Tier2"});
    lineas.push_back(std::move(encabezado));
    auto agregar = [&lineas](const CifrasArea& c) {
        std::vector<std::string> linea = {c.area, Cifra(c.unidades), Cifra(c.topicos),
                                          Cifra(c.subtemas)};
        for (const std::uint64_t n : c.resultados) linea.push_back(Cifra(n));
        linea.push_back(Cifra(c.tier1));
        linea.push_back(Cifra(c.tier2));
        lineas.push_back(std::move(linea));
    };
    for (const CifrasArea& area : resumen.areas) agregar(area);
    agregar(resumen.total);

    // The header sets the number of columns, so each row needs one outcome count per level.
    std::vector<std::size_t> anchos(lineas[0].size(), 0);
    for (const auto& linea : lineas)
        for (std::size_t k = 0; k < linea.size(); ++k)
            anchos[k] = std::max(anchos[k], linea[k].size());
    std::string texto;
    for (const auto& linea : lineas) {
        // The area name is padded on its right, each figure on its left.
        texto += linea[0];
        for (std::size_t k = 1; k < linea.size(); ++k) {
            // The name's padding is put off to the first figure: "SE" in a 4-wide column, then
            // "12" under "Units", gets 2 + 2 + 3 = 7 blanks.
            const std::size_t antes = k == 1 ? anchos[0] - linea[0].size() : 0;
            texto.append(antes + 2 + anchos[k] - linea[k].size(), ' ');
            texto += linea[k];
        }
        texto += '\n';
    }
    return texto;
}

}  // namespace ovrgen
