/*
 * Tallies the changes between two tables per knowledge area and lays the figures out as aligned
 * text. ResumirCambios first sums the hours of both tables into one shared list of areas, then
 * counts each change into its area, and adds the areas up only once that list is complete.
 * TextoResumenCambios and CifraDeCambios read the result through kColumnasResumenCambios, so the
 * order and names of the columns come from that one array.
 */
#include "resumen_cambios.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "cambios_csv.h"
#include "resumen.h"

namespace ovrgen {

namespace {

// The areas in the order they are first named, each found by its name: a document may name
// thousands, and each change and each unit looks its area up.
class Areas {
public:
    // The area called `area`, added at the end when it is not there yet.
    CifrasCambios& operator()(std::string_view area) {
        // The list's size before the insertion is the index a new area will get: the third
        // distinct name gets 2. A name already there keeps its index, and the size passed is
        // ignored.
        const auto [lugar, nueva] = lugares_.try_emplace(std::string(area), lista_.size());
        if (nueva) {
            lista_.emplace_back();
            lista_.back().area = std::string(area);
        }
        // The reference lasts until a call that adds an area, since growing the vector may move
        // its entries.
        return lista_[lugar->second];
    }
    // Empties the object, so it can only be called on one given up with std::move, after the last
    // lookup.
    std::vector<CifrasCambios> Lista() && { return std::move(lista_); }

private:
    std::vector<CifrasCambios> lista_;
    // Indices into lista_, not pointers, so they stay right when the vector grows.
    std::unordered_map<std::string, std::size_t> lugares_;
};

// Each table's hours, summed over its units' rows "k" as --summary sums them.
void HorasPorArea(Areas& areas, const ListaRegistros& lista, std::size_t filas, bool despues) {
    for (std::size_t k = 0; k < filas && k < lista.size(); ++k) {
        const VistaArea r = lista[k];
        if (r.COD_T != "k") continue;
        // This lookup creates the entry even when the hours count as 0, so an area with units but
        // no changes still gets its line.
        CifrasCambios& c = areas(r.STR_KA);
        std::uint64_t& tier1 = despues ? c.tier1Despues : c.tier1Antes;
        std::uint64_t& tier2 = despues ? c.tier2Despues : c.tier2Antes;
        tier1 = SumarHoras(tier1, Horas(r.NUM_TIER_1));
        tier2 = SumarHoras(tier2, Horas(r.NUM_TIER_2));
    }
}

// `tipos` is a set of bits, and each test adds 0 or 1: a topic both moved and reworded counts once
// in each of those columns. The columns may therefore add up to more than the number of changes.
void Contar(CambiosElementos& e, unsigned tipos) {
    e.agregados += (tipos & kAgregado) != 0;
    e.quitados += (tipos & kQuitado) != 0;
    e.reformulados += (tipos & kReformulado) != 0;
    e.movidos += (tipos & kMovido) != 0;
    e.nivel += (tipos & kNivel) != 0;
}

void Agregar(CambiosElementos& total, const CambiosElementos& e) {
    total.agregados += e.agregados;
    total.quitados += e.quitados;
    total.reformulados += e.reformulados;
    total.movidos += e.movidos;
    total.nivel += e.nivel;
}

void Agregar(CifrasCambios& total, const CifrasCambios& c) {
    total.unidadesAgregadas += c.unidadesAgregadas;
    total.unidadesQuitadas += c.unidadesQuitadas;
    total.unidadesRenombradas += c.unidadesRenombradas;
    // An area's hours may already stand at the 64-bit ceiling, where a plain += would wrap round
    // to a small figure.
    total.tier1Antes = SumarHoras(total.tier1Antes, c.tier1Antes);
    total.tier1Despues = SumarHoras(total.tier1Despues, c.tier1Despues);
    total.tier2Antes = SumarHoras(total.tier2Antes, c.tier2Antes);
    total.tier2Despues = SumarHoras(total.tier2Despues, c.tier2Despues);
    Agregar(total.topicos, c.topicos);
    Agregar(total.resultados, c.resultados);
}

std::string Cifra(std::uint64_t n) { return std::to_string(n); }

// `texto` with its trailing blanks dropped and a line end.
void AgregarLinea(std::string& texto, std::string linea) {
    // For a line of blanks alone, find_last_not_of gives npos, and npos + 1 is 0, so everything is
    // erased and only the line end remains.
    linea.erase(linea.find_last_not_of(' ') + 1);
    texto += linea;
    texto += '\n';
}

}  // namespace

std::uint64_t CifraDeCambios(const CifrasCambios& cifras, std::size_t columna) {
    return columna < std::size(kColumnasResumenCambios)
               ? kColumnasResumenCambios[columna].cifra(cifras)
               : 0;
}

std::string TextoResumenCambios(const ResumenCambios& resumen) {
    if (!resumen.hayCambios) return std::string(kSinCambios);
    std::vector<std::vector<std::string>> filas;
    const auto agregar = [&filas](const CifrasCambios& c) {
        std::vector<std::string> fila = {c.area};
        for (const ColumnaResumenCambios& columna : kColumnasResumenCambios)
            fila.push_back(Cifra(columna.cifra(c)));
        filas.push_back(std::move(fila));
    };
    for (const CifrasCambios& area : resumen.areas) agregar(area);
    // The total goes in as a last row before the widths are measured, as its figures can be the
    // longest.
    agregar(resumen.total);

    // Each column as wide as its name and its figures, two blanks apart, as --summary's.
    std::vector<std::size_t> anchos = {std::string_view("Area").size()};
    for (const ColumnaResumenCambios& columna : kColumnasResumenCambios)
        anchos.push_back(columna.nombre.size());
    for (const auto& fila : filas)
        for (std::size_t k = 0; k < fila.size(); ++k)
            anchos[k] = std::max(anchos[k], fila[k].size());
    // The first cell padded on its right, the others on their left.
    const auto linea = [&anchos](const std::vector<std::string>& celdas) {
        std::string texto = celdas[0];
        texto.append(anchos[0] - celdas[0].size(), ' ');
        for (std::size_t k = 1; k < celdas.size(); ++k) {
            // Cannot go below zero, because the widths cover every name and figure. In a column 7
            // wide, "12" gets 2 + 7 - 2 = 7 blanks before it.
            texto.append(2 + anchos[k] - celdas[k].size(), ' ');
            texto += celdas[k];
        }
        return texto;
    };
    // A group's name starts where its first column does, and may run over the columns after it.
    std::string grupos;
    std::vector<std::string> nombres = {"Area"};
    // `inicio` follows the left edge of each column. With "Area" 9 wide and columns of 5, 7 and 7,
    // the first group starts at 11 and the second at 9 + 7 + 9 + 9 + 2 = 36.
    std::size_t inicio = anchos[0];
    for (std::size_t k = 0; k < std::size(kColumnasResumenCambios); ++k) {
        inicio += 2;
        if (!kColumnasResumenCambios[k].grupo.empty()) {
            // Taking at least size + 1 keeps a blank after a group's name that overruns its
            // columns, and keeps resize from cutting that name short.
            grupos.resize(std::max(inicio, grupos.size() + 1), ' ');
            grupos += kColumnasResumenCambios[k].grupo;
        }
        inicio += anchos[k + 1];
        nombres.emplace_back(kColumnasResumenCambios[k].nombre);
    }
    std::string texto;
    AgregarLinea(texto, grupos);
    AgregarLinea(texto, linea(nombres));
    for (const auto& fila : filas) AgregarLinea(texto, linea(fila));
    return texto;
}

ResumenCambios ResumirCambios(const Comparacion& comparacion, const ListaRegistros& anterior,
                              std::size_t filasAnterior, const ListaRegistros& nuevo,
                              std::size_t filasNuevo) {
    Areas areas;
    // The new table goes first because the first lookup of an area fixes its place in the summary.
    HorasPorArea(areas, nuevo, filasNuevo, true);
    HorasPorArea(areas, anterior, filasAnterior, false);
    for (const Cambio& c : comparacion.cambios) {
        // A change may name an area that neither pass over the hours met; it then joins at the end
        // of the list.
        CifrasCambios& cifras = areas(CampoCambio(c, anterior, nuevo, 1));
        const std::string tipo = CampoCambio(c, anterior, nuevo, 3);
        if (tipo == "k") {
            cifras.unidadesAgregadas += (c.tipos & kAgregado) != 0;
            cifras.unidadesQuitadas += (c.tipos & kQuitado) != 0;
            cifras.unidadesRenombradas += (c.tipos & kRenombrado) != 0;
        } else if (tipo == "t") {
            Contar(cifras.topicos, c.tipos);
        } else if (tipo == "o") {
            Contar(cifras.resultados, c.tipos);
        }
    }
    ResumenCambios resumen;
    resumen.areas = std::move(areas).Lista();
    resumen.total.area = std::string(kTodasLasAreas);
    for (const CifrasCambios& c : resumen.areas) Agregar(resumen.total, c);
    // Taken from the list of changes, not from the counters: a change of a kind or type that no
    // column counts still makes this true.
    resumen.hayCambios = !comparacion.cambios.empty();
    return resumen;
}

}  // namespace ovrgen
