#include "lista_registros.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "registros.h"

namespace ovrgen {
namespace {

// Every field of every record must come back intact, whatever its length, also when records share
// the area and unit of the record before them or change only one of the two.
TEST(ListaRegistros, KeepsEveryFieldOfEveryRecordInOrder) {
    const std::size_t largos[] = {0, 1, 127, 128, 16383, 16384, (1u << 20) - 3, 3u << 20};
    std::vector<K_Area> esperados;
    ListaRegistros lista;
    char letra = 'a';
    for (std::size_t largo : largos) {
        for (int copia = 0; copia < 3; ++copia) {
            K_Area r{"PL",
                     std::string(largo % 300, 'u'),
                     std::to_string(largo),
                     "o",
                     "k",
                     std::string(largo % 7, '1'),
                     "",
                     std::string(largo, letra)};
            lista.push_back(r);
            esperados.push_back(r);
        }
        ++letra;
    }
    EXPECT_EQ(lista.size(), esperados.size());
    EXPECT_EQ(Registros(lista), esperados);
}

TEST(ListaRegistros, CopiesAreIndependent) {
    ListaRegistros original;
    original.push_back(K_Area{"SE", "U", "1", "t", "n", "1", "0", "a"});
    ListaRegistros copia = original;
    copia.push_back(K_Area{"SE", "U", "2", "t", "n", "1", "0", "b"});
    EXPECT_EQ(original.size(), 1u);
    EXPECT_EQ(copia.size(), 2u);
    EXPECT_EQ(Registros(original).front(), Registros(copia).front());
}

TEST(ListaRegistros, SharesTheUnitOnlyWhenAreaAndUnitBothRepeat) {
    const std::vector<K_Area> filas = {
        {"SE", "U", "1", "k", "n", "1", "0", ""},   {"SE", "U", "2", "t", "n", "1", "0", "a"},
        {"PL", "U", "3", "t", "n", "1", "0", "b"},   // same unit name, other area
        {"PL", "UU", "4", "t", "n", "1", "0", "c"},  // area and unit meet at another split
        {"PLU", "U", "5", "t", "n", "1", "0", "d"}, {"", "", "6", "", "", "", "", ""},
        {"", "", "7", "", "", "", "", ""},
    };
    ListaRegistros lista;
    for (const K_Area& fila : filas) lista.push_back(fila);
    EXPECT_EQ(Registros(lista), filas);
    EXPECT_EQ(lista.DescripcionFinal(), "");
}

TEST(ListaRegistros, DescripcionFinalIsTheLastRecordsDescription) {
    ListaRegistros lista;
    lista.push_back(K_Area{"SE", "U", "1", "t", "n", "1", "0", "first"});
    EXPECT_EQ(lista.DescripcionFinal(), "first");
    lista.push_back(K_Area{"SE", "U", "2", "t", "n", "1", "0", "second"});
    EXPECT_EQ(lista.DescripcionFinal(), "second");
}

// Reserving room changes nothing that the list holds, before or after.
TEST(ListaRegistros, ReservarKeepsTheRecords) {
    ListaRegistros lista;
    const K_Area a{"SE", "U", "1", "t", "n", "1", "0", "a"};
    lista.push_back(a);
    lista.Reservar(1 << 20);
    lista.push_back(a);
    EXPECT_EQ(Registros(lista), (std::vector<K_Area>{a, a}));
}

// Offsets and lengths are 32-bit: a text of 4 GiB or more is refused with std::length_error before
// any byte of it is stored, and the list stays as it was. The text is a mapping of address space
// that is never read, so the test needs no memory for it.
TEST(ListaRegistros, RefusesATextOf4GiBAndStaysAsItWas) {
    constexpr std::size_t kTamano = (std::size_t{1} << 32) + 1;
    void* const mapa =
        mmap(nullptr, kTamano, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(mapa, MAP_FAILED);
    const std::string_view enorme(static_cast<const char*>(mapa), kTamano);
    ListaRegistros lista;
    const K_Area a{"SE", "U", "1", "t", "n", "1", "0", "a"};
    lista.push_back(a);
    const VistaArea casos[] = {
        {"SE", "U", "2", "t", "n", "1", "0", enorme},
        {"PL", enorme, "2", "t", "n", "1", "0", "b"},
        {enorme, "U", "2", "t", "n", "1", "0", "b"},
        {"SE", "U", "2", "t", "n", enorme, "0", "b"},
    };
    for (const VistaArea& caso : casos) {
        EXPECT_THROW(lista.push_back(caso), std::length_error);
        EXPECT_EQ(Registros(lista), std::vector<K_Area>{a});
        EXPECT_EQ(lista.DescripcionFinal(), "a");
    }
    munmap(mapa, kTamano);
}

}  // namespace
}  // namespace ovrgen
