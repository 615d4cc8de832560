// The pairing of two drafts: a table of small drafts, each with the change rows it must give, the
// similarity at its threshold, and the window that bounds the pairing of a large unit.
#include "comparacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cambios_csv.h"

namespace ovrgen {
namespace {

// A draft written row by row: a unit opens with its row "k", its elements follow.
struct Borrador {
    ListaRegistros lista;
    std::string area = "SE";
    std::string unidad;
    std::string tier1, tier2;
    int sec = 1;

    Borrador& Unidad(std::string nombre, std::string t1 = "8", std::string t2 = "3",
                     std::string a = "SE") {
        area = std::move(a);
        unidad = std::move(nombre);
        tier1 = t1;
        tier2 = t2;
        return Fila("k", "n", t1, t2, "");
    }
    // A topic, or a sub-item when it begins with "----->", carrying the unit's Core-Tier1 hours.
    Borrador& Topico(std::string texto) { return Fila("t", "n", tier1, "0", std::move(texto)); }
    Borrador& Resultado(std::string texto, std::string nivel = "k") {
        return Fila("o", std::move(nivel), tier1, "0", std::move(texto));
    }
    Borrador& Fila(std::string tipo, std::string nivel, std::string t1, std::string t2,
                   std::string texto) {
        lista.push_back(K_Area{area, unidad, std::to_string(sec++), std::move(tipo),
                               std::move(nivel), std::move(t1), std::move(t2), std::move(texto)});
        return *this;
    }
};

// The change rows as "CHANGE COD_T STR_KU | OLD_DESCRIPTION | NEW_DESCRIPTION".
std::vector<std::string> Cambios(const Borrador& viejo, const Borrador& nuevo) {
    const Comparacion c =
        Comparar(viejo.lista, viejo.lista.size(), nuevo.lista, nuevo.lista.size());
    std::vector<std::string> filas;
    for (const Cambio& cambio : c.cambios) {
        const auto campo = [&](std::size_t k) {
            return CampoCambio(cambio, viejo.lista, nuevo.lista, k);
        };
        filas.push_back(campo(0) + " " + campo(3) + " " + campo(2) + " | " + campo(12) + " | " +
                        campo(13));
    }
    return filas;
}

Borrador Base() {
    Borrador b;
    b.Unidad("Design")
        .Topico("Principles of design")
        .Topico("----->Coupling and cohesion")
        .Resultado("Explain the principles of a modular design.")
        .Resultado("Apply a pattern to a small program.", "a");
    b.Unidad("Testing", "2", "0")
        .Topico("Unit and integration tests")
        .Topico("Test plans and their reviews")
        .Resultado("Write a test plan for a module.", "a");
    return b;
}

struct Caso {
    const char* nombre;
    Borrador nuevo;
    std::vector<std::string> cambios;
};

std::vector<Caso> Casos() {
    std::vector<Caso> casos;
    casos.push_back({"the same draft", Base(), {}});
    {
        // Line numbers shift, case, blanks and punctuation change: nothing that counts.
        Borrador b;
        b.sec = 40;
        b.Unidad("Design")
            .Topico("principles of  design.")
            .Topico("----->Coupling, and cohesion")
            .Resultado("Explain the principles of a modular design")
            .Resultado("Apply a pattern to a small program.", "a");
        b.Unidad("Testing", "2", "0")
            .Topico("Unit and integration tests")
            .Topico("Test plans and their reviews")
            .Resultado("Write a test plan for a module.", "a");
        casos.push_back({"line numbers and punctuation", b, {}});
    }
    {
        // The unit's hours change, and its elements carry them: one row, the unit's.
        Borrador b;
        b.Unidad("Design", "9", "4")
            .Topico("Principles of design")
            .Topico("----->Coupling and cohesion")
            .Resultado("Explain the principles of a modular design.")
            .Resultado("Apply a pattern to a small program.", "a");
        b.Unidad("Testing", "2", "0")
            .Topico("Unit and integration tests")
            .Topico("Test plans and their reviews")
            .Resultado("Write a test plan for a module.", "a");
        casos.push_back({"unit hours", b, {"hours k Design |  | "}});
    }
    {
        // An element that moved across a tier marker: its own hours change, not its unit's.
        Borrador b;
        b.Unidad("Design")
            .Topico("Principles of design")
            .Topico("----->Coupling and cohesion")
            .Resultado("Explain the principles of a modular design.")
            .Fila("o", "a", "0", "3", "Apply a pattern to a small program.");
        b.Unidad("Testing", "2", "0")
            .Topico("Unit and integration tests")
            .Topico("Test plans and their reviews")
            .Resultado("Write a test plan for a module.", "a");
        casos.push_back({"element hours",
                         b,
                         {"hours o Design | Apply a pattern to a small program. | Apply a "
                          "pattern to a small program."}});
    }
    {
        Borrador b;
        b.Unidad("Design")
            .Topico("Principles of design")
            .Topico("----->Coupling and cohesion")
            .Resultado("Explain the principles of a modular design.", "a")
            .Resultado("Apply a pattern to a small program.", "e");
        b.Unidad("Testing", "2", "0")
            .Topico("Unit and integration tests")
            .Topico("Test plans and their test reviews")
            .Resultado("Write a test plan for a module.", "a");
        casos.push_back(
            {"levels and a rewording",
             b,
             {"level o Design | Explain the principles of a modular design. | Explain the "
              "principles of a modular design.",
              "level o Design | Apply a pattern to a small program. | Apply a pattern to a small "
              "program.",
              "reworded t Testing | Test plans and their reviews | Test plans and their test "
              "reviews"}});
    }
    {
        // Reworded beyond the threshold: one topic removed, another added.
        Borrador b;
        b.Unidad("Design")
            .Topico("Architecture styles in practice")
            .Topico("----->Coupling and cohesion")
            .Resultado("Explain the principles of a modular design.")
            .Resultado("Apply a pattern to a small program.", "a");
        b.Unidad("Testing", "2", "0")
            .Topico("Unit and integration tests")
            .Topico("Test plans and their reviews")
            .Resultado("Write a test plan for a module.", "a");
        casos.push_back({"replaced",
                         b,
                         {"added t Design |  | Architecture styles in practice",
                          "removed t Design | Principles of design | "}});
    }
    {
        // A topic moved to the other unit, carrying that unit's hours as it carried its own.
        Borrador b;
        b.Unidad("Design")
            .Topico("----->Coupling and cohesion")
            .Resultado("Explain the principles of a modular design.")
            .Resultado("Apply a pattern to a small program.", "a");
        b.Unidad("Testing", "2", "0")
            .Topico("Unit and integration tests")
            .Topico("Test plans and their reviews")
            .Topico("Principles of design")
            .Resultado("Write a test plan for a module.", "a");
        casos.push_back(
            {"moved", b, {"moved t Testing | Principles of design | Principles of design"}});
    }
    {
        // A sub-item that became a topic of the same words is not the same element.
        Borrador b;
        b.Unidad("Design")
            .Topico("Principles of design")
            .Topico("Coupling and cohesion")
            .Resultado("Explain the principles of a modular design.")
            .Resultado("Apply a pattern to a small program.", "a");
        b.Unidad("Testing", "2", "0")
            .Topico("Unit and integration tests")
            .Topico("Test plans and their reviews")
            .Resultado("Write a test plan for a module.", "a");
        casos.push_back({"sub-item to topic",
                         b,
                         {"added t Design |  | Coupling and cohesion",
                          "removed t Design | ----->Coupling and cohesion | "}});
    }
    {
        // Renamed, most of its content kept; an element removed from it is told under its new
        // name.
        Borrador b;
        b.Unidad("Software Design")
            .Topico("Principles of design")
            .Topico("----->Coupling and cohesion")
            .Resultado("Explain the principles of a modular design.");
        b.Unidad("Testing", "2", "0")
            .Topico("Unit and integration tests")
            .Topico("Test plans and their reviews")
            .Resultado("Write a test plan for a module.", "a");
        casos.push_back({"renamed",
                         b,
                         {"renamed k Software Design | Design | Software Design",
                          "removed o Software Design | Apply a pattern to a small program. | "}});
    }
    {
        // Renamed with most of its content gone: a unit removed and another added, each one row,
        // the removed one where it stood.
        Borrador b;
        b.Unidad("Modelling")
            .Topico("Principles of design")
            .Topico("Class diagrams")
            .Resultado("Draw a class diagram of a small program.");
        b.Unidad("Testing", "2", "0")
            .Topico("Unit and integration tests")
            .Topico("Test plans and their reviews")
            .Resultado("Write a test plan for a module.", "a");
        b.Unidad("Maintenance", "1", "1").Topico("Refactoring");
        casos.push_back(
            {"units added and removed",
             b,
             {"removed k Design |  | ", "added k Modelling |  | ", "added k Maintenance |  | "}});
    }
    return casos;
}

TEST(Comparar, GivesTheChangesOfEachKindOfEdit) {
    const Borrador viejo = Base();
    for (const Caso& caso : Casos())
        EXPECT_EQ(Cambios(viejo, caso.nuevo), caso.cambios) << caso.nombre;
}

TEST(Comparar, PairsUnitsOfOneNameByOccurrence) {
    // A document of two volumes repeats its units: the second "Design" pairs with the second.
    Borrador viejo;
    viejo.Unidad("Design").Topico("Principles of design");
    viejo.Unidad("Design").Topico("Principles of design");
    Borrador nuevo;
    nuevo.Unidad("Design").Topico("Principles of design");
    nuevo.Unidad("Design", "8", "5").Topico("Principles of design");
    const Comparacion c =
        Comparar(viejo.lista, viejo.lista.size(), nuevo.lista, nuevo.lista.size());
    ASSERT_EQ(c.cambios.size(), 1u);
    EXPECT_EQ(c.cambios[0].tipos, unsigned{kHoras});
    EXPECT_EQ(c.cambios[0].anterior, 2u);
    EXPECT_EQ(c.cambios[0].nuevo, 2u);
}

TEST(Comparar, LeavesOutTheRowsAfterTheDocumentsOwn) {
    // The copies of the "PL" outcomes follow the rows a document gives itself.
    Borrador viejo = Base();
    Borrador nuevo = Base();
    nuevo.Resultado("A copy the redistribution made.");
    EXPECT_TRUE(
        Comparar(viejo.lista, viejo.lista.size(), nuevo.lista, viejo.lista.size()).cambios.empty());
}

TEST(Similitud, HoldsRewordingsAtThreeFifthsOfTheWords) {
    struct {
        const char* a;
        const char* b;
        std::size_t comun, total;
        bool reformulado;
    } const casos[] = {
        {"Explain the stack and its uses", "Explain the stack and its uses", 12, 12, true},
        {"one two three four five", "one two three six seven", 6, 10, true},  // 3/5 exactly
        {"one two three four five", "one two six seven eight", 4, 10, false},
        {"One, two; THREE", "one two three", 6, 6, true},
        {"the the the", "the", 2, 4, false},  // words as multisets
        {"", "", 0, 0, false},
        {"Sorting algorithms", "Searching algorithms", 2, 4, false},
    };
    for (const auto& c : casos) {
        const Similitud s = SimilitudDe(c.a, c.b);
        EXPECT_EQ(s.comun, c.comun) << c.a << " / " << c.b;
        EXPECT_EQ(s.total, c.total) << c.a << " / " << c.b;
        EXPECT_EQ(Reformulado(s), c.reformulado) << c.a << " / " << c.b;
    }
}

TEST(Limpia, KeepsLettersAndDigitsInSmallCase) {
    EXPECT_EQ(Limpia("Explain  the Stack, briefly."), "explainthestackbriefly");
    EXPECT_EQ(Limpia("----->Caf\xE9 3NF"),
              "caf\xE9"
              "3nf");
}

TEST(NombreCambio, JoinsTheKindsInTheirOrder) {
    EXPECT_EQ(NombreCambio(kMovido | kAgregado), "added+moved");
    EXPECT_EQ(NombreCambio(kReformulado | kNivel | kHoras), "reworded+level+hours");
    EXPECT_EQ(NombreCambio(0), "");
}

// A unit of many reworded outcomes pairs each within the window of its place; one reworded and
// carried further than the window is told removed and added, as the header says.
TEST(Comparar, PairsRewordingsWithinTheWindow) {
    const std::size_t n = 4 * kVentana;
    const auto texto = [](std::size_t k, const char* cambio) {
        return "Outcome w" + std::to_string(k) + " names x" + std::to_string(k) + " and y" +
               std::to_string(k) + " and " + cambio;
    };
    Borrador viejo;
    Borrador nuevo;
    viejo.Unidad("Design");
    nuevo.Unidad("Design");
    for (std::size_t k = 0; k < n; ++k) viejo.Resultado(texto(k, "this"));
    for (std::size_t k = 1; k < n; ++k) nuevo.Resultado(texto(k, "that"));
    nuevo.Resultado(texto(0, "that"));
    const Comparacion c =
        Comparar(viejo.lista, viejo.lista.size(), nuevo.lista, nuevo.lista.size());
    std::size_t reformulados = 0, agregados = 0, quitados = 0;
    for (const Cambio& cambio : c.cambios) {
        reformulados += cambio.tipos == kReformulado;
        agregados += cambio.tipos == kAgregado;
        quitados += cambio.tipos == kQuitado;
    }
    EXPECT_EQ(reformulados, n - 1);
    EXPECT_EQ(agregados, 1u);
    EXPECT_EQ(quitados, 1u);
}

}  // namespace
}  // namespace ovrgen
