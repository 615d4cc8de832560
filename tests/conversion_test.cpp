// Tests of the conversion's one entry point: the document in pieces of any size, the table out
// through a sink that may refuse, and the warning about the copies of the "PL" outcomes.
#include "conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_de_prueba.h"
#include "diagnostico.h"
#include "registros.h"

namespace ovrgen {
namespace {

TEST(Convertir, AppendsTheRedistributedRowsAfterTheLoopRows) {
    const std::string documento =
        "PL/U1 1\n[3 Core-Tier1 hours]\nTopics:\n1. First unit outcome here. [Knowledge]\n"
        "PL/U2 2\n[2 Core-Tier1 hours]\nTopics:\n1. Second unit outcome here. [Application]\n";
    const std::vector<K_Area> bucle = Registros(LeerDocumento(documento));
    const std::vector<K_Area> todo = Registros(Convertir(documento));
    ASSERT_EQ(bucle.size(), 4u);
    ASSERT_EQ(todo.size(), 6u);
    EXPECT_TRUE(std::equal(bucle.begin(), bucle.end(), todo.begin()));
    EXPECT_EQ(todo[4], (K_Area{"PL", "U1", "7", "o", "a", "2", "0", "Second unit outcome here."}));
    EXPECT_EQ(todo[5], todo[4]);
}

// A document with rows, "PL" copies and several warnings, whose lines end in CR LF, in LF alone
// and once in a CR alone, with an empty line, so that pieces cut a CR from its LF, a form feed
// from the bullet after it and a line from its margin number.
const std::string kDocumento =
    "PL/Parsing Methods 100\r\n"
    "[3 Core-Tier1 hours; 2 Core-Tier2 hours] 101\r\n"
    "Topics: 102\r\n"
    "\x95 Recursive descent and its limits 103\r\n"
    "\f\x95 Operator precedence climbing 104\r\n"
    "o Error recovery in hand-written parsers 105\n"
    "\r\n"
    "\x95 A padded topic about lookahead           106\r\n"
    "Learning Outcomes: 107\r\n"
    "1. Write a recursive descent parser for expressions. [Application] 108\r\n"
    "2. Explain why left recursion needs rewriting. [Familiarity] 109\r\n"
    "I/O of token streams is covered elsewhere 110\r\n"
    "\x95 A topic lost under the false header 111\r\n"
    "PL/Type Checking 112\r\n"
    "[2 Core-Tier1 hours] 113\r\n"
    "Topics: 114\r"
    "\x95 Type environments 115\n"
    "Learning Outcomes: 116\r\n"
    "1. Define a typing judgement for a small language. [Knowledge] 117\r\n"
    "2. Check a program against typing rules by hand. [Application] 118\r\n"
    "3. Compare structural and nominal typing. [Evaluation] 119\r\n"
    "PL/Elective Topics 120\r\n"
    "[Elective] 121\r\n"
    "Topics: 122\r\n"
    "1. Survey a language feature of your choice. [Knowledge] 123";

TEST(Conversion, PiecesOfEverySizeGiveTheSameTableAndWarnings) {
    const SalidaConversion entera = Convertida(kDocumento, 0);
    // The document must exercise what the pieces could break.
    ASSERT_GT(entera.copias, 0u);
    ASSERT_GE(entera.avisos.lineas.size(), 4u);
    ASSERT_TRUE(entera.avisos.aconsejarPreparar);
    EXPECT_EQ(entera.tabla, TextoCSV(Convertir(kDocumento)));
    for (std::size_t trozo = 1; trozo <= kDocumento.size(); ++trozo) {
        const SalidaConversion s = Convertida(kDocumento, trozo);
        ASSERT_EQ(s.tabla, entera.tabla) << "pieces of " << trozo << " bytes";
        ASSERT_EQ(s.avisos.lineas, entera.avisos.lineas) << "pieces of " << trozo << " bytes";
        ASSERT_EQ(s.avisos.aconsejarPreparar, entera.avisos.aconsejarPreparar) << trozo;
        ASSERT_EQ(s.avisos.opciones, entera.avisos.opciones) << trozo;
        ASSERT_EQ(s.filasPropias, entera.filasPropias) << trozo;
        ASSERT_EQ(s.copias, entera.copias) << trozo;
    }
}

// A sink that takes `aceptados` pieces and refuses the next one; the export must stop there,
// having handed over a beginning of the table and nothing after the refusal.
TEST(Conversion, ExportarStopsAtTheFirstPieceTheSinkRefuses) {
    // The base number lies far from the topics' numbers, so that no topic loses its own.
    std::string documento = "SE/Long Unit 1\r\n[2 Core-Tier1 hours] 900000\r\nTopics: 3\r\n";
    for (int k = 0; k < 12000; ++k)
        documento += "\x95 Topic " + std::to_string(k) + " of a unit with many topics\r\n";
    Conversion conversion;
    LeerYRedistribuir(conversion, documento);
    const std::string tabla = TablaExportada(conversion);
    std::size_t tramos = 0;
    EXPECT_TRUE(conversion.Exportar([&tramos](std::string_view) {
        ++tramos;
        return true;
    }));
    ASSERT_GE(tramos, 3u) << "the table must come in several pieces";
    for (std::size_t aceptados = 0; aceptados < tramos; ++aceptados) {
        std::size_t llamadas = 0;
        std::string entregado;
        const bool completo = conversion.Exportar([&](std::string_view tramo) {
            if (llamadas++ == aceptados) return false;
            entregado.append(tramo);
            return true;
        });
        EXPECT_FALSE(completo) << "refused after " << aceptados << " pieces";
        EXPECT_EQ(llamadas, aceptados + 1) << "refused after " << aceptados << " pieces";
        EXPECT_EQ(tabla.compare(0, entregado.size(), entregado), 0)
            << "refused after " << aceptados << " pieces";
    }
}

// The k-th small letter: outcomes told apart without numbers, which the stripping might take.
std::string Letra(int k) { return std::string(1, static_cast<char>('a' + k)); }

// A "PL" area of two units: the first with its unit row, `topicos` bullet topics and `primeros`
// outcomes, the second with its unit row and `segundos` outcomes. Each outcome of the second unit
// is copied once for each of the first unit's unit row and outcomes.
std::string AreaPL(int topicos, int primeros, int segundos) {
    std::string d = "PL/First Unit 100\r\n[3 Core-Tier1 hours] 101\r\nTopics: 102\r\n";
    for (int k = 0; k < topicos; ++k) d += "\x95 Topic " + Letra(k) + "\r\n";
    for (int k = 0; k < primeros; ++k)
        d += "1. Outcome " + Letra(k) + " of the first unit. [Knowledge]\r\n";
    d += "PL/Second Unit 200\r\n[2 Core-Tier1 hours] 201\r\nTopics: 202\r\n";
    for (int k = 0; k < segundos; ++k)
        d += "1. Outcome " + Letra(k) + " of the second unit. [Knowledge]\r\n";
    return d;
}

// The copies are warned about when they are more than ten times the document's own rows.
TEST(Conversion, WarnsAboutTheCopiesAboveTenTimesTheOwnRows) {
    struct Caso {
        const char* nombre;
        std::string documento;
        std::size_t filasPropias;
        std::size_t copias;
        bool aviso;
    };
    const Caso casos[] = {
        // 2 unit rows and 20 + 20 outcomes; 21 rows of the first unit receive 20 copies each.
        {"exactly ten times", AreaPL(0, 20, 20), 42, 420, false},
        // 2 + 1 + 20 + 21 rows; 21 times 21 copies.
        {"one copy more than ten times", AreaPL(1, 20, 21), 44, 441, true},
    };
    for (const Caso& caso : casos) {
        const SalidaConversion s = Convertida(caso.documento, 0);
        EXPECT_EQ(s.filasPropias, caso.filasPropias) << caso.nombre;
        EXPECT_EQ(s.copias, caso.copias) << caso.nombre;
        const std::string copias = std::to_string(caso.copias) + " times";
        const std::string propias = std::to_string(caso.filasPropias) + " rows";
        std::vector<std::string> avisos;
        for (const std::string& linea : s.avisos.lineas)
            if (linea.find("copied") != std::string::npos) avisos.push_back(linea);
        ASSERT_EQ(avisos.size(), caso.aviso ? 1u : 0u) << caso.nombre;
        if (!caso.aviso) continue;
        EXPECT_EQ(avisos[0], LineaCopias(caso.copias, caso.filasPropias)) << caso.nombre;
        EXPECT_NE(avisos[0].find(copias), std::string::npos) << avisos[0];
        EXPECT_NE(avisos[0].find(propias), std::string::npos) << avisos[0];
        // The copies call for no preparation; the outcomes' missing margin numbers do.
        EXPECT_EQ(s.avisos.opciones, (OpcionesPreparar{false, true})) << caso.nombre;
    }
}

// Counting the copies without making them, as --summary does, leaves the document's own rows and
// gives the count and the warning that making them gives.
TEST(Conversion, ContarCopiasCountsWhatRedistribuirMakesAndLeavesTheRows) {
    for (const std::string& documento : {AreaPL(1, 20, 21), AreaPL(0, 20, 20), kDocumento}) {
        const SalidaConversion hecha = Convertida(documento, 0);
        Conversion contada;
        contada.Agregar(documento);
        contada.TerminarLectura();
        contada.ContarCopias();
        EXPECT_EQ(contada.CopiasRedistribuidas(), hecha.copias);
        EXPECT_EQ(contada.Lista().size(), hecha.filasPropias);
        EXPECT_EQ(AvisosDe(contada).lineas, hecha.avisos.lineas);
    }
}

// What the document is comes first among the warnings, named after the document; a document that
// is no text is not advised to be prepared, whatever its lines call for, and the lines of one that
// is not Windows-1252 text are not said to lack margin numbers. Pieces change nothing.
TEST(Conversion, SaysWhatTheDocumentIsFirst) {
    struct Caso {
        const char* como;
        std::string documento;
        ClaseDocumento clase;
        bool preparar;
    };
    const std::string indentado = "  SE/Unit 1\n  Topics: 2\n  \x95 A topic 3\n";
    const Caso casos[] = {
        {"a PDF file", "%PDF-1.4\n" + indentado, ClaseDocumento::Pdf, false},
        {"binary data", std::string(40, '\0') + indentado, ClaseDocumento::Binario, false},
        {"UTF-16", std::string("\xFF\xFES\0E\0/\0U\0\r\0\n\0", 14), ClaseDocumento::Utf16, true},
        {"UTF-8", "SE/Unit 1\n\xE2\x80\xA2 Caf\xC3\xA9 2\n", ClaseDocumento::Utf8, true},
    };
    for (const Caso& c : casos) {
        Conversion conversion("notes/guideline.pdf");
        conversion.Agregar(c.documento);
        conversion.TerminarLectura();
        conversion.Redistribuir();
        const Avisos avisos = AvisosDe(conversion);
        ASSERT_FALSE(avisos.lineas.empty()) << c.como;
        EXPECT_EQ(avisos.lineas[0],
                  "ovrgen: warning: " + FraseClase(c.clase, "notes/guideline.pdf"))
            << c.como;
        EXPECT_EQ(avisos.aconsejarPreparar, c.preparar) << c.como;
        EXPECT_TRUE(c.preparar || avisos.opciones == OpcionesPreparar{}) << c.como;
        for (const std::string& linea : avisos.lineas)
            EXPECT_EQ(linea.find("margin number;"), std::string::npos) << c.como << ": " << linea;
        for (std::size_t trozo = 1; trozo <= c.documento.size(); ++trozo)
            ASSERT_EQ(Convertida(c.documento, trozo).avisos.lineas.size(), avisos.lineas.size())
                << c.como << ", pieces of " << trozo;
    }
}

}  // namespace
}  // namespace ovrgen
