// The summary of a table: figures worked out by hand on a small document, the README's figures for
// the bundled sample, the hours of odd texts, and the terminal table.
#include "resumen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "conversion.h"
#include "conversion_de_prueba.h"

namespace ovrgen {
namespace {

// Two areas, the first coming back after the second: QA with two units (the second elective, so
// without hours), three topics, two sub-items and an outcome whose unknown tag carries over the
// level "n" of the topic before it; PL with two units, the second with a two-digit Core-Tier1
// count, which leaves its Core-Tier2 hours as "1 ". PL's outcomes are copied to its first unit
// (four copies), which the summary must not count.
const std::string kDocumento =
    "QA/Quality Assurance 10\r\n"
    "[2 Core-Tier1 hours; 3 Core-Tier2 hours] 11\r\n"
    "Topics: 12\r\n"
    "\x95 Reviews and walkthroughs 13\r\n"
    "o checklists for a review 14\r\n"
    "o roles in a walkthrough 15\r\n"
    "\x95 Test plans 16\r\n"
    "1. Name the parts of a test plan in order. [Familiarity] 17\r\n"
    "Learning Outcomes: 18\r\n"
    "2. Describe the aims of a code review. [Knowledge] 19\r\n"
    "3. Plan a test of a small module. [Application] 20\r\n"
    "4. Judge a test plan against its aims. [Evaluation] 21\r\n"
    "PL/Parsing Basics 22\r\n"
    "[4 Core-Tier1 hours] 23\r\n"
    "Topics: 24\r\n"
    "\x95 Grammars 25\r\n"
    "Learning Outcomes: 26\r\n"
    "1. Write a grammar for simple sums. [Application] 27\r\n"
    "PL/Parsing Practice 28\r\n"
    "[12 Core-Tier1 hours; 1 Core-Tier2 hours] 29\r\n"
    "Topics: 30\r\n"
    "\x95 Recursive descent 31\r\n"
    "Learning Outcomes: 32\r\n"
    "1. Build a recursive-descent parser. [Application, Evaluation] 33\r\n"
    "2. Trace a parser on a short input by hand 34\r\n"
    "QA/Quality Records 35\r\n"
    "[Elective] 36\r\n"
    "Topics: 37\r\n"
    "\x95 Defect logs 38\r\n";

// The summary of a document as the program makes it: the conversion's three phases but the
// export, then the document's own rows summed up.
struct Resumido {
    Resumen resumen;
    std::size_t filasPropias = 0;
    std::size_t filas = 0;
};

Resumido ResumenDe(const std::string& documento) {
    Conversion conversion;
    LeerYRedistribuir(conversion, documento);
    return {Resumir(conversion.Lista(), conversion.FilasPropias()), conversion.FilasPropias(),
            conversion.Lista().size()};
}

CifrasArea Cifras(std::string area, std::uint64_t unidades, std::uint64_t topicos,
                  std::uint64_t subtemas, std::vector<std::uint64_t> resultados,
                  std::uint64_t tier1, std::uint64_t tier2) {
    return {std::move(area), unidades, topicos, subtemas, std::move(resultados), tier1, tier2};
}

void ExpectCifras(const CifrasArea& got, const CifrasArea& want) {
    EXPECT_EQ(got.area, want.area);
    EXPECT_EQ(got.unidades, want.unidades) << want.area;
    EXPECT_EQ(got.topicos, want.topicos) << want.area;
    EXPECT_EQ(got.subtemas, want.subtemas) << want.area;
    EXPECT_EQ(got.resultados, want.resultados) << want.area;
    EXPECT_EQ(got.tier1, want.tier1) << want.area;
    EXPECT_EQ(got.tier2, want.tier2) << want.area;
}

TEST(Resumir, CountsTheDocumentsOwnRowsPerAreaAsWorkedOutByHand) {
    const Resumido r = ResumenDe(kDocumento);
    ASSERT_EQ(r.filasPropias, 18u);
    ASSERT_EQ(r.filas, 22u);  // four copies of PL's outcomes, left out below
    EXPECT_EQ(r.resumen.niveles, (std::vector<std::string>{"k", "a", "e", "a-e", "-", "n"}));
    ASSERT_EQ(r.resumen.areas.size(), 2u);
    //                               units topics sub   k  a  e a-e  -  n   T1  T2
    ExpectCifras(r.resumen.areas[0], Cifras("QA", 2, 3, 2, {1, 1, 1, 0, 0, 1}, 2, 3));
    ExpectCifras(r.resumen.areas[1], Cifras("PL", 2, 2, 0, {0, 1, 0, 1, 1, 0}, 16, 1));
    ExpectCifras(r.resumen.total, Cifras("All areas", 4, 5, 2, {1, 2, 1, 1, 1, 1}, 18, 4));
}

TEST(Resumir, GivesTheReadmesFiguresForTheSample) {
    const Resumido r = ResumenDe(LeerDelProyecto("sample/vx4417-strawman.txt"));
    EXPECT_EQ(r.resumen.niveles, (std::vector<std::string>{"k", "a", "e", "a-e", "-"}));
    ASSERT_EQ(r.resumen.areas.size(), 4u);
    //                               units topics sub   k  a  e a-e  -   T1  T2
    ExpectCifras(r.resumen.areas[0], Cifras("SE", 2, 7, 2, {4, 2, 1, 1, 1}, 10, 4));
    ExpectCifras(r.resumen.areas[1], Cifras("AL", 2, 6, 0, {3, 2, 1, 0, 0}, 2, 12));
    ExpectCifras(r.resumen.areas[2], Cifras("SF", 1, 2, 0, {1, 1, 0, 0, 0}, 0, 3));
    ExpectCifras(r.resumen.areas[3], Cifras("PL", 4, 7, 1, {4, 4, 0, 0, 0}, 7, 12));
    // 25 outcomes in all, where the table holds 47 outcome rows with the copies.
    ExpectCifras(r.resumen.total, Cifras("All areas", 9, 22, 3, {12, 9, 2, 1, 1}, 19, 31));
}

// The page counts a row the first time its NUM_SEC appears in the whole table; a line gives at
// most one row and a copy repeats the NUM_SEC of the row it copies, so that is the document's own
// rows, which the summary counts.
TEST(Resumir, EqualsCountingEachLineOfTheWholeTableOnce) {
    const std::string documentos[] = {
        kDocumento,
        LeerDelProyecto("sample/vx4417-strawman.txt"),
        LeerDelProyecto("tests/e2e/cases/readme_worked_example/input.txt"),
        LeerDelProyecto("tests/e2e/cases/warn_many_pl_copies/input.txt"),
    };
    for (const std::string& documento : documentos) {
        Conversion conversion;
        conversion.Agregar(documento);
        conversion.TerminarLectura();
        conversion.Redistribuir();
        const ListaRegistros& lista = conversion.Lista();
        std::set<std::string> vistas;
        std::map<std::string, std::map<std::string, std::uint64_t>> porArea;
        for (std::size_t k = 0; k < lista.size(); ++k) {
            const VistaArea fila = lista[k];
            if (!vistas.insert(std::string(fila.NUM_SEC)).second) continue;
            auto& cuenta = porArea[std::string(fila.STR_KA)];
            const std::string clave =
                std::string(fila.COD_T) +
                (fila.COD_T == "o" ? std::string(fila.COD_LEVEL) : std::string());
            ++cuenta[clave];
            if (fila.COD_T == "k") {
                cuenta["T1"] += Horas(fila.NUM_TIER_1);
                cuenta["T2"] += Horas(fila.NUM_TIER_2);
            }
            if (fila.COD_T == "t" && fila.STR_DESCRIPTION.substr(0, 6) == "----->") ++cuenta["s"];
        }
        const Resumen r = Resumir(lista, conversion.FilasPropias());
        ASSERT_EQ(r.areas.size(), porArea.size());
        for (const CifrasArea& area : r.areas) {
            auto& cuenta = porArea[area.area];
            EXPECT_EQ(area.unidades, cuenta["k"]) << area.area;
            EXPECT_EQ(area.topicos + area.subtemas, cuenta["t"]) << area.area;
            EXPECT_EQ(area.subtemas, cuenta["s"]) << area.area;
            for (std::size_t k = 0; k < r.niveles.size(); ++k)
                EXPECT_EQ(area.resultados[k], cuenta["o" + r.niveles[k]]) << area.area;
            EXPECT_EQ(area.tier1, cuenta["T1"]) << area.area;
            EXPECT_EQ(area.tier2, cuenta["T2"]) << area.area;
        }
    }
}

TEST(Resumir, NoRowsGiveNoAreaAndATotalOfNothing) {
    const Resumido r = ResumenDe("Just prose 1\r\n");
    EXPECT_TRUE(r.resumen.areas.empty());
    EXPECT_TRUE(r.resumen.niveles.empty());
    ExpectCifras(r.resumen.total, Cifras("All areas", 0, 0, 0, {}, 0, 0));
    EXPECT_EQ(TextoResumen(r.resumen),
              "Area       Units  Topics  Sub-items  Core-Tier1  Core-Tier2\n"
              "All areas      0       0          0           0           0\n");
}

TEST(Horas, AWholeNumberBetweenBlanksCountsAnythingElseIsZero) {
    constexpr std::uint64_t kMaximo = std::numeric_limits<std::uint64_t>::max();
    const std::pair<std::string, std::uint64_t> casos[] = {
        {"3", 3},
        {"3 ", 3},
        {" 12", 12},
        {"007", 7},
        {"0", 0},
        {"\t4\r", 4},
        {"\xA0"
         "5\x0B\x0C",
         5},
        {"", 0},
        {"  ", 0},
        {"2-3", 0},
        {"1.5", 0},
        {"-2", 0},
        {"+2", 0},
        {"1 2", 0},
        {"3 Core-Tier1", 0},
        {"\x95 3", 0},
        {"18446744073709551614", kMaximo - 1},
        {"18446744073709551615", kMaximo},
        {"18446744073709551616", kMaximo},
        {"99999999999999999999999", kMaximo},
    };
    for (const auto& [texto, horas] : casos) EXPECT_EQ(Horas(texto), horas) << "'" << texto << "'";
}

TEST(Resumir, SumsOfHoursStopAtTheLargest64BitValue) {
    ListaRegistros lista;
    for (const char* t1 : {"18446744073709551615", "5"})
        lista.push_back(K_Area{"PL", "Unit", "1", "k", "n", t1, "1", ""});
    const Resumen r = Resumir(lista, lista.size());
    EXPECT_EQ(r.areas[0].tier1, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(r.total.tier1, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(r.areas[0].tier2, 2u);
}

TEST(TextoResumen, AlignsTheFiguresUnderTheirHeaders) {
    EXPECT_EQ(TextoResumen(ResumenDe(kDocumento).resumen),
              "Area       Units  Topics  Sub-items  k  a  e  a-e  -  n  Core-Tier1  Core-Tier2\n"
              "QA             2       3          2  1  1  1    0  0  1           2           3\n"
              "PL             2       2          0  0  1  0    1  1  0          16           1\n"
              "All areas      4       5          2  1  2  1    1  1  1          18           4\n");
}

TEST(NombreNivel, NamesTheFiveLevelsAndNoOther) {
    EXPECT_EQ(NombreNivel("a-e"), "application and evaluation");
    EXPECT_EQ(NombreNivel("-"), "no level");
    EXPECT_EQ(NombreNivel("n"), "");
}

}  // namespace
}  // namespace ovrgen
