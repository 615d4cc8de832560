// Each fast path against its plain twin (tests/gemelos): the literal search, the replacement, the
// number stripping in its chained form (the passes of one description share its digit runs) and
// the huella skip, on many generated texts; and the whole conversion against the conversion with
// every fast path switched to its twin, on the bundled documents and on generated ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "K_Area.h"
#include "driver.h"
#include "gemelos_llanos.h"
#include "text_utils.h"

namespace {

// Pieces that the rules look for, and the noise around them: texts made of these reach the rules'
// branches far more often than random bytes.
const std::string_view kPiezas[] = {
    " ",
    "  ",
    "1",
    "2",
    "12",
    "120",
    "121",
    "-",
    ".",
    ". ",
    "(",
    ")",
    "[",
    "]",
    "/",
    "o ",
    "\x95 ",
    "Topics:",
    " for all ",
    "[Core-Tier1]",
    "[Core-Tier2]",
    "[Elective]",
    "[elective]",
    " Core-Tier1 hours",
    " Core-Tier2 hours",
    " Core-Tier1 hour",
    " Core-Tier2 hour]",
    "and ",
    "Motivation: ",
    "Implementation and use of:",
    " [Knowledge]",
    " [knowledge]",
    " [Application]",
    " [application level]",
    " [Evaluation]",
    " [Application, Evaluation]",
    " (knowledge)",
    " (comprehension)",
    " (application)",
    "(evaluation)",
    " [Comprehension]",
    "Learning Outcomes:",
    "Learning outcomes",
    "[Core",
    "Students should be able to apply",
    "; [Halvek: Why is this listed as a topic?]",
    "SE/",
    "PL/",
    "Unit",
    "Explain",
    "x",
    "3.4.1",
    "\r",
    "\n",
    "\r\n",
    "The topics listed here are related to knowledge units",
    "\"",
    ",",
};

std::string Texto(std::mt19937& azar, std::size_t piezas) {
    std::string texto;
    for (std::size_t k = 0; k < piezas; ++k) texto += kPiezas[azar() % std::size(kPiezas)];
    return texto;
}

std::int32_t Base(std::mt19937& azar) {
    const std::int32_t fijas[] = {1, 2, 3, 0, -3, 118, 120, 2147483647, -2147483647 - 1};
    if (azar() % 2) return fijas[azar() % std::size(fijas)];
    return static_cast<std::int32_t>(azar() % 300) - 50;
}

TEST(Gemelos, BuscarYReemplazarComoSusGemelos) {
    std::mt19937 azar(101);
    for (int prueba = 0; prueba < 20000; ++prueba) {
        const std::string texto = Texto(azar, azar() % 12);
        const std::string origen = prueba % 3 ? std::string(kPiezas[azar() % std::size(kPiezas)])
                                              : Texto(azar, azar() % 3);
        const std::string destino = Texto(azar, azar() % 2);
        ASSERT_EQ(ovrgen::Buscar(texto, origen), gemelos::BuscarLlano(texto, origen))
            << "texto «" << texto << "» patron «" << origen << "»";
        ASSERT_EQ(ovrgen::Reemplazar(texto, origen, destino),
                  gemelos::ReemplazarLlano(texto, origen, destino))
            << "texto «" << texto << "» origen «" << origen << "» destino «" << destino << "»";
    }
}

// The huella may only skip a literal that does not occur.
TEST(Gemelos, LaHuellaSoloDescartaLoQueNoEsta) {
    std::mt19937 azar(202);
    for (int prueba = 0; prueba < 20000; ++prueba) {
        const std::string texto = Texto(azar, azar() % 12);
        const std::string literal = Texto(azar, 1 + azar() % 2);
        if (texto.find(literal) == std::string::npos) continue;
        ASSERT_TRUE(ovrgen::PuedeContener(ovrgen::HuellaDe(texto), ovrgen::HuellaDe(literal)))
            << "texto «" << texto << "» literal «" << literal << "»";
    }
}

// Digit-rich texts, stripped as an outcome's description is: passes chained on one text, the
// runs read once and carried from pass to pass.
TEST(Gemelos, EliminarNumerosEncadenadoComoSuGemelo) {
    std::mt19937 azar(303);
    static constexpr std::string_view kCifras = "0123456789  -.(x)1. -(";
    for (int prueba = 0; prueba < 20000; ++prueba) {
        std::string texto;
        for (std::size_t k = azar() % 30; k > 0; --k) {
            if (azar() % 4) {
                texto += kCifras[azar() % kCifras.size()];
            } else {
                texto +=
                    (azar() % 2 ? " " : "") +
                    std::to_string(std::int64_t{Base(azar)} + static_cast<int>(azar() % 90) - 8);
            }
        }
        std::string esperado = texto;
        std::string obtenido = texto;
        ovrgen::CorridasDeCifras cifras;
        cifras.Leer(obtenido);
        for (int paso = 0; paso < 3; ++paso) {
            const std::int32_t base = Base(azar);
            esperado = gemelos::EliminarNumerosLlano(esperado, base);
            ovrgen::EliminarNumerosEn(obtenido, base, cifras);
            ASSERT_EQ(obtenido, esperado) << "input «" << texto << "» pass " << paso;
        }
    }
}

std::string Leer(const std::string& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
}

TEST(Gemelos, ConversionEnteraComoConLosGemelos) {
    std::vector<std::string> documentos = {Leer(OVRGEN_SOURCE_DIR "/sample/vx4417-strawman.txt")};
    ASSERT_GT(documentos[0].size(), 1000u);
    std::mt19937 azar(404);
    for (int k = 0; k < 3000; ++k) {
        std::string documento;
        // Documents in the shape of the real one: a unit, its hours, its topics, its outcomes.
        for (std::size_t linea = azar() % 40; linea > 0; --linea) {
            const char* const inicios[] = {"SE/", "PL/", "[",    "Topics:", "\x95 ",
                                           "o ",  "1. ", "12. ", "3 ",      ""};
            documento += inicios[azar() % std::size(inicios)];
            documento += Texto(azar, azar() % 8);
            documento += " " + std::to_string(100 + linea) + "\r\n";
        }
        documentos.push_back(std::move(documento));
    }
    for (const std::string& documento : documentos)
        ASSERT_EQ(ovrgen::TextoCSV(ovrgen::Convertir(documento)), gemelos::TablaLlana(documento))
            << "document «" << documento << "»";
}

}  // namespace
