#include "bucle_lineas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "conversion_de_prueba.h"
#include "registros.h"

namespace ovrgen {
namespace {

// A state in which the next pass may emit: the texts are set and the unit's topics have begun.
EstadoParser EstadoListo() {
    EstadoParser e;
    e.STR_KA = "SE";
    e.STR_KU = "Unit";
    e.COD_T = "t";
    e.COD_LEVEL = "n";
    e.NUM_TIER_1 = "3";
    e.NUM_TIER_2 = "2";
    e.bandera = true;
    return e;
}

// An empty line matches no rule, so the pass only runs the emission test and the count.
void PasoVacio(EstadoParser& e) { PasarLinea(e, ""); }

TEST(Emission, NeedsEveryTextSetAndTheTopicsBegun) {
    struct Caso {
        const char* nombre;
        void (*cambio)(EstadoParser&);
    };
    const Caso casos[] = {
        {"STR_KA", [](EstadoParser& e) { e.STR_KA.clear(); }},
        {"STR_KU", [](EstadoParser& e) { e.STR_KU.clear(); }},
        {"COD_T", [](EstadoParser& e) { e.COD_T = {}; }},
        {"COD_LEVEL", [](EstadoParser& e) { e.COD_LEVEL = {}; }},
        {"NUM_TIER_1", [](EstadoParser& e) { e.NUM_TIER_1.clear(); }},
        {"NUM_TIER_2", [](EstadoParser& e) { e.NUM_TIER_2.clear(); }},
        {"bandera", [](EstadoParser& e) { e.bandera = false; }},
        {"description X", [](EstadoParser& e) { e.STR_DESCRIPTION = "X"; }},
        {"description blank X", [](EstadoParser& e) { e.STR_DESCRIPTION = " X"; }},
    };
    for (const Caso& caso : casos) {
        EstadoParser e = EstadoListo();
        e.STR_DESCRIPTION = "topic";
        caso.cambio(e);
        PasoVacio(e);
        EXPECT_EQ(e.ListaCSV.size(), 0u) << caso.nombre;
    }
    EstadoParser e = EstadoListo();
    PasoVacio(e);  // the empty description differs from the initial "X"
    EXPECT_EQ(e.ListaCSV.size(), 1u);
}

TEST(Emission, StoresEachTextWithoutOneLeadingBlankAndEmitsItOnce) {
    EstadoParser e = EstadoListo();
    e.STR_KA = " ";  // one blank passes the emptiness test and is stored empty
    e.NUM_TIER_1 = "  3";
    e.STR_DESCRIPTION = " Topic ";
    e.NUM_SEC_I = 41;
    PasoVacio(e);
    PasoVacio(e);
    ASSERT_EQ(e.ListaCSV.size(), 1u);
    EXPECT_EQ(Registros(e.ListaCSV)[0], (K_Area{"", "Unit", "41", "t", "n", " 3", "2", "Topic "}));
    EXPECT_EQ(e.NUM_SEC_I, 43);
}

TEST(Emission, KeepsTheTier2HoursOnlyWhileBandera2Holds) {
    EstadoParser e = EstadoListo();
    e.STR_DESCRIPTION = "first";
    PasoVacio(e);
    EXPECT_EQ(e.NUM_TIER_2, "0");
    EXPECT_TRUE(e.bandera2);
    e.NUM_TIER_2 = "2";
    e.STR_DESCRIPTION = "second";
    PasoVacio(e);
    EXPECT_EQ(e.NUM_TIER_2, "2");
    const std::vector<K_Area> filas = Registros(e.ListaCSV);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].NUM_TIER_2, "2");
    EXPECT_EQ(filas[1].NUM_TIER_2, "2");
}

TEST(LineLoop, RecordsCarryTheNumberOfTheLineThatEmittedThem) {
    // The unit row of the second unit is held back: its empty description equals the one before.
    const std::string documento =
        "\r\n"
        "SE/First Unit 10\r\n"
        "o not yet: no Topics line\r\n"
        "[2 Core-Tier1 hours]\r\n"
        "Topics:\r\n"
        "SE/Second Unit 20\r\n"
        "Topics:\r\n"
        "\x95 A topic\r\n";
    const std::vector<K_Area> filas = Registros(LeerDocumento(documento));
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0], (K_Area{"SE", "First Unit", "4", "k", "n", "2", "0", ""}));
    EXPECT_EQ(filas[1], (K_Area{"SE", "Second Unit", "7", "t", "n", "2", "0", "A topic"}));
}

TEST(LineLoop, LineEndsAreLfWithAnOptionalCrBeforeIt) {
    const std::string cabecera = "SE/Unit 1\n[2 Core-Tier1 hours]\nTopics:\n";
    struct Caso {
        std::string cola;
        std::vector<std::string> descripciones;
    };
    const Caso casos[] = {
        {"\x95 a\r\n\x95 b\r\n", {"", "a", "b"}},
        {"\x95 a\n\x95 b", {"", "a", "b"}},
        {"\x95 a\rb\r\n", {"", "a\rb"}},
        {"\x95 a\r\r\n", {"", "a\r"}},
        {"\x95 a\r", {"", "a\r"}},
        {"\x95 a\n\r\n\x95 b\n", {"", "a", "b"}},
    };
    for (const Caso& caso : casos) {
        std::vector<std::string> descripciones;
        for (const K_Area& fila : Registros(LeerDocumento(cabecera + caso.cola)))
            descripciones.push_back(fila.STR_DESCRIPTION);
        EXPECT_EQ(descripciones, caso.descripciones) << caso.cola;
    }
}

// The file is read in pieces; however the pieces fall, a CR LF split between two of them
// included, the records are those of the whole document.
TEST(DivisorLineas, AnySplitOfTheDocumentGivesTheSameRecords) {
    const std::string documento =
        "SE/Unit One 100\r\n[3 Core-Tier1 hours; 2 Core-Tier2 hours] 101\r\nTopics: 102\r\n"
        "\x95 Alpha 103\r\n\x95 Beta\rGamma 104\r\no Sub item 105\r\n"
        "1. Explain the thing. [Knowledge] 106\r\n2. Plain outcome line with no level 107\r\n"
        "PL/Unit Two 108\n[4 Core-Tier2 hours] 109\nTopics: 110\n\x95 Delta 111\r";
    const std::string esperado = TextoCSV(LeerDocumento(documento));
    std::mt19937 azar(7);
    for (int prueba = 0; prueba < 300; ++prueba) {
        EstadoParser estado;
        DivisorLineas divisor(estado);
        for (std::size_t inicio = 0; inicio < documento.size();) {
            const std::size_t largo = azar() % 9;
            divisor.Agregar(std::string_view(documento).substr(inicio, largo));
            inicio += largo;
        }
        divisor.Terminar();
        ASSERT_EQ(TextoCSV(estado.ListaCSV), esperado) << "split seed pass " << prueba;
    }
}

}  // namespace
}  // namespace ovrgen
