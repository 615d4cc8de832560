/*
 * Feeds line numbers one by one to a fresh ListaLineas per case and compares its text: empty for
 * none, singular for one, up to three numbers in full, and an ellipsis once a fourth differs.
 */
#include "lista_lineas.h"

#include <gtest/gtest.h>

#include <vector>

namespace ovrgen {
namespace {

TEST(ListaLineas, TellsTheFirstThreeLinesAndWhetherThereAreMore) {
    struct Caso {
        std::vector<std::size_t> lineas;
        const char* texto;
    };
    const Caso casos[] = {
        {{}, ""},
        {{4}, "(line 4)"},
        {{4, 9, 12}, "(lines 4, 9, 12)"},
        {{4, 9, 12, 20}, "(lines 4, 9, 12, ...)"},
        {{4, 4, 9}, "(lines 4, 9)"},  // a line named twice in a row counts once
    };
    for (const Caso& c : casos) {
        ListaLineas lista;
        for (const std::size_t l : c.lineas) lista.Anotar(l);
        EXPECT_EQ(lista.Texto(), c.texto);
    }
}

}  // namespace
}  // namespace ovrgen
