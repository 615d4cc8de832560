// The huella may only rule out a literal that does not occur: compared with a plain search on many
// texts made of the pieces that the line rules look for.
#include "huella.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace {

const std::string_view kPiezas[] = {
    " ",
    "  ",
    "1",
    "12",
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
    "[Core-Tier1]",
    " [Knowledge]",
    " (knowledge)",
    "Learning outcomes",
    "x",
    "\r",
    "\"",
    ",",
    "\x93",
    "Z",
    ";",
    ":",
};

std::string Texto(std::mt19937& azar, std::size_t piezas) {
    std::string texto;
    for (std::size_t k = 0; k < piezas; ++k) texto += kPiezas[azar() % std::size(kPiezas)];
    return texto;
}

TEST(Huella, SoloDescartaLoQueNoEsta) {
    std::mt19937 azar(202);
    for (int prueba = 0; prueba < 20000; ++prueba) {
        const std::string texto = Texto(azar, azar() % 12);
        const std::string literal = Texto(azar, 1 + azar() % 2);
        if (texto.find(literal) == std::string::npos) continue;
        ASSERT_TRUE(ovrgen::PuedeContener(ovrgen::HuellaDe(texto), ovrgen::HuellaDe(literal)))
            << "texto «" << texto << "» literal «" << literal << "»";
    }
}

TEST(Huella, DescartaUnLiteralConUnByteAusente) {
    const ovrgen::Huella linea = ovrgen::HuellaDe("1. Explain the design. 120");
    EXPECT_FALSE(ovrgen::PuedeContener(linea, ovrgen::HuellaDe("[Knowledge]")));
    EXPECT_FALSE(ovrgen::PuedeContener(linea, ovrgen::HuellaDe("Topics:")));
    EXPECT_TRUE(ovrgen::PuedeContener(linea, ovrgen::HuellaDe("the design")));
    // Bytes without a bit of their own never rule anything out.
    EXPECT_TRUE(ovrgen::PuedeContener(linea, ovrgen::HuellaDe("12")));
}

}  // namespace
