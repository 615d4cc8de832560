// The huella may only rule out a literal that does not occur: compared with a plain search on many
// texts made of the pieces that the line rules look for.
#include "huella.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "textos_al_azar.h"

namespace {

// Half the literals are pieces, present or not; the other half are cut from the text itself, so
// always present, and may begin or end inside a piece.
TEST(Huella, SoloDescartaLoQueNoEsta) {
    textos_al_azar::Azar azar(202);
    for (int prueba = 0; prueba < 20000; ++prueba) {
        const std::string texto = textos_al_azar::TextoDePiezas(azar, azar.Hasta(12));
        std::string literal = textos_al_azar::TextoDePiezas(azar, 1 + azar.Hasta(2));
        if (prueba % 2 == 1 && !texto.empty()) {
            const std::size_t inicio = azar.Hasta(texto.size());
            literal = texto.substr(inicio, 1 + azar.Hasta(12));
        }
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
