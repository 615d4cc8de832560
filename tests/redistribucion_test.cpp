#include "redistribucion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "conversion_de_prueba.h"
#include "referencia.h"
#include "registros.h"

namespace ovrgen {
namespace {

K_Area Fila(std::string ka, std::string ku, std::string sec, std::string t, std::string nivel,
            std::string t1, std::string t2) {
    return K_Area{std::move(ka),    std::move(ku), std::move(sec), std::move(t),
                  std::move(nivel), std::move(t1), std::move(t2),  "description " + sec};
}

ListaRegistros Lista(const std::vector<K_Area>& filas) {
    ListaRegistros lista;
    for (const K_Area& fila : filas) lista.push_back(fila);
    return lista;
}

// The rows of `todas` after `filas`, which must stand unchanged at its front.
template <typename Filas>
std::vector<K_Area> Despues(const std::vector<K_Area>& filas, const Filas& todas) {
    if (todas.size() < filas.size() || !std::equal(filas.begin(), filas.end(), todas.begin())) {
        ADD_FAILURE() << "the rows given are not kept at the front";
        return {};
    }
    return {todas.begin() + static_cast<std::ptrdiff_t>(filas.size()), todas.end()};
}

// The rows the step appends, after the rows it was given.
std::vector<K_Area> Agregadas(const std::vector<K_Area>& filas) {
    ListaRegistros lista = Lista(filas);
    RedistribuirResultados(lista);
    return Despues(filas, Registros(lista));
}

// How many rows the redistribution of `filas` says it appends, counted before it appends any.
std::size_t Copias(const std::vector<K_Area>& filas) {
    return Redistribucion(Lista(filas)).Copias();
}

// The rows that the reference (tests/referencia), the step as literally as it reads, appends.
std::vector<K_Area> AgregadasDeReferencia(const std::vector<K_Area>& filas) {
    return Despues(filas, referencia::RedistribuirResultados({filas.begin(), filas.end()}));
}

const std::vector<K_Area> kEjemplo = {
    Fila("SE", "Tools", "40", "k", "n", "2", "0"), Fila("PL", "U1", "100", "k", "n", "3", "0"),
    Fila("PL", "U1", "102", "t", "n", "3", "0"),   Fila("PL", "U1", "110", "o", "k", "3", "0"),
    Fila("PL", "U1", "111", "o", "a", "3", "0"),   Fila("PL", "U2", "120", "k", "n", "0", "2"),
    Fila("PL", "U2", "130", "o", "a", "0", "2"),   Fila("PL", "U2", "131", "o", "e", "0", "2"),
    Fila("PL", "U3", "140", "k", "n", "0", "0"),   Fila("PL", "U3", "150", "o", "k", "0", "0"),
};

template <typename Filas>
std::vector<std::string> Secuencias(const Filas& filas) {
    std::vector<std::string> secuencias;
    for (const K_Area& fila : filas) secuencias.push_back(fila.NUM_SEC);
    return secuencias;
}

// The reference must give the worked example too, or comparing with it proves nothing.
TEST(BuscarCopiar, TakesPlUnitsWithHoursAndPlOutcomesUpToTheFirstPlUnitWithout) {
    const std::vector<std::string> esperadas = {"100", "110", "111", "120", "130", "131"};
    EXPECT_EQ(Secuencias(BuscarCopiar(Lista(kEjemplo))), esperadas);
    EXPECT_EQ(Secuencias(referencia::BuscarCopiar({kEjemplo.begin(), kEjemplo.end()})), esperadas)
        << "reference";
}

TEST(BuscarObjetivos, KeepsTheOutcomeRowsInOrder) {
    const std::vector<std::string> esperadas = {"110", "111", "130", "131", "150"};
    EXPECT_EQ(Secuencias(BuscarObjetivos(kEjemplo)), esperadas);
    EXPECT_EQ(Secuencias(referencia::BuscarObjetivos({kEjemplo.begin(), kEjemplo.end()})),
              esperadas)
        << "reference";
}

TEST(RedistribuirResultados, CopiesLaterOutcomesToEarlierUnitsOncePerSelectedRow) {
    std::vector<K_Area> esperadas;
    for (int vez = 0; vez < 3; ++vez) {
        for (const K_Area& O : {kEjemplo[6], kEjemplo[7]}) {
            K_Area copia = O;
            copia.STR_KU = "U1";
            esperadas.push_back(copia);
        }
    }
    EXPECT_EQ(Agregadas(kEjemplo), esperadas);
    EXPECT_EQ(AgregadasDeReferencia(kEjemplo), esperadas) << "reference";
}

TEST(RedistribuirResultados, EdgeCasesAppendWhatTheRuleSays) {
    struct Caso {
        const char* nombre;
        std::vector<K_Area> filas;
        std::size_t agregadas;
    };
    const Caso casos[] = {
        {"empty list", {}, 0},
        {"one row", {Fila("PL", "U1", "1", "o", "k", "1", "0")}, 0},
        {"no PL rows",
         {Fila("SE", "U1", "1", "k", "n", "1", "0"), Fila("SE", "U1", "2", "o", "k", "1", "0"),
          Fila("SE", "U2", "3", "k", "n", "1", "0"), Fila("SE", "U2", "4", "o", "k", "1", "0")},
         0},
        {"first PL unit has no hours",
         {Fila("PL", "U1", "1", "k", "n", "0", "0"), Fila("PL", "U1", "2", "o", "k", "0", "0"),
          Fila("PL", "U2", "3", "k", "n", "1", "0"), Fila("PL", "U2", "4", "o", "k", "1", "0")},
         0},
        {"one unit only",
         {Fila("PL", "U1", "1", "k", "n", "1", "0"), Fila("PL", "U1", "2", "o", "k", "1", "0"),
          Fila("PL", "U1", "3", "o", "k", "1", "0")},
         0},
        // An outcome with both tiers "0" is selected and does not stop the scan.
        {"outcome without hours",
         {Fila("PL", "U1", "1", "k", "n", "1", "0"), Fila("PL", "U1", "2", "o", "k", "0", "0"),
          Fila("PL", "U2", "3", "k", "n", "1", "0"), Fila("PL", "U2", "4", "o", "k", "0", "0")},
         2},
        // "0" and an empty tier are not both "0": the unit is selected and the scan goes on.
        {"unit with an empty tier 2",
         {Fila("PL", "U1", "1", "k", "n", "0", ""), Fila("PL", "U2", "2", "k", "n", "1", "0"),
          Fila("PL", "U2", "3", "o", "k", "1", "0")},
         1},
        // Other areas are skipped, even a unit without hours.
        {"other areas between",
         {Fila("PL", "U1", "1", "k", "n", "1", "0"), Fila("SE", "S", "2", "k", "n", "0", "0"),
          Fila("SE", "S", "3", "o", "k", "0", "0"), Fila("PL", "U2", "4", "o", "k", "1", "0")},
         1},
        // Units are told apart by name alone.
        {"same name, two units",
         {Fila("PL", "U", "1", "k", "n", "1", "0"), Fila("PL", "U", "2", "o", "k", "1", "0"),
          Fila("PL", "U", "3", "k", "n", "1", "0"), Fila("PL", "U", "4", "o", "k", "1", "0")},
         0},
    };
    for (const Caso& caso : casos) {
        const std::vector<K_Area> agregadas = Agregadas(caso.filas);
        EXPECT_EQ(agregadas.size(), caso.agregadas) << caso.nombre;
        EXPECT_EQ(agregadas, AgregadasDeReferencia(caso.filas)) << caso.nombre;
        EXPECT_EQ(Copias(caso.filas), caso.agregadas) << caso.nombre;
    }
}

// The step skips runs of outcomes of the receiving unit instead of visiting every pair; on lists
// where unit names come back, interleave and repeat, it must still append exactly what the plain
// pass-per-row version appends, in the same order, and the count that the run gives beforehand
// (Copias, which the copies warning and the out-of-memory message report) must be the rows
// appended.
TEST(RedistribuirResultados, MatchesThePlainVersionOnGeneratedLists) {
    std::mt19937 azar(2026);
    const char* areas[] = {"PL", "PL", "PL", "SE"};
    const char* tipos[] = {"k", "t", "o", "o", "o"};
    const char* horas[] = {"0", "0", "2", ""};
    for (int prueba = 0; prueba < 2000; ++prueba) {
        std::vector<K_Area> filas;
        const std::size_t cantidad = azar() % 25;
        for (std::size_t n = 0; n < cantidad; ++n) {
            filas.push_back(Fila(areas[azar() % 4], "U" + std::to_string(azar() % 4),
                                 std::to_string(n), tipos[azar() % 5], "k", horas[azar() % 4],
                                 horas[azar() % 4]));
        }
        const std::vector<K_Area> agregadas = Agregadas(filas);
        ASSERT_EQ(agregadas, AgregadasDeReferencia(filas)) << "list " << prueba;
        ASSERT_EQ(Copias(filas), agregadas.size()) << "list " << prueba;
    }
}

}  // namespace
}  // namespace ovrgen
