// Tests of the small text utilities: trim, intTostring, Reemplazar, Buscar and ValorEntero.
//
// Each behaviour is a table of cases; a failing row streams its input into the message. Buscar
// and Reemplazar are also compared with their reference versions (tests/referencia) on many
// generated texts.
#include "utilidades_texto.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "referencia.h"
#include "textos_al_azar.h"

namespace {

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// ---------------------------------------------------------------------------------------------
// trim

struct CasoTrim {
    std::string entrada;
    std::string esperado;
};

const CasoTrim kCasosTrim[] = {
    {"", ""},
    {" ", ""},
    {"  x", " x"},  // only one blank goes
    {"x ", "x "},   // trailing blanks stay
    {" abc", "abc"},
    {"abc", "abc"},
    {"\tx", "\tx"},  // other white space is not touched
    {"\x95 x", "\x95 x"},
    {" \x95", "\x95"},
};

TEST(Trim, QuitaUnSoloBlancoInicial) {
    for (const CasoTrim& caso : kCasosTrim) {
        EXPECT_EQ(ovrgen::trim(caso.entrada), caso.esperado) << "input «" << caso.entrada << "»";
    }
}

// ---------------------------------------------------------------------------------------------
// intTostring

struct CasoEntero {
    std::int64_t valor;
    std::string esperado;
};

const CasoEntero kCasosIntTostring[] = {
    {0, "0"},
    {120, "120"},
    {75, "75"},
    {-1, "-1"},
    {-4, "-4"},
    {kMax32, "2147483647"},
    {kMin32, "-2147483648"},
    // Line counters and the edges of a number-stripping window lie beyond 32 bits.
    {std::int64_t{kMax32} + 1, "2147483648"},
    {std::int64_t{kMax32} + 74, "2147483721"},
    {std::int64_t{kMin32} - 5, "-2147483653"},
    {kMax64, "9223372036854775807"},
    {kMin64, "-9223372036854775808"},  // 20 bytes: fills the whole buffer
};

TEST(IntTostring, DecimalSimpleEn64Bits) {
    for (const CasoEntero& caso : kCasosIntTostring) {
        EXPECT_EQ(ovrgen::intTostring(caso.valor), caso.esperado) << "value " << caso.valor;
    }
}

// ---------------------------------------------------------------------------------------------
// Reemplazar

struct CasoReemplazar {
    std::string cadena;
    std::string origen;
    std::string destino;
    std::string esperado;
};

const CasoReemplazar kCasosReemplazar[] = {
    {"abc", "x", "yy", "abc"},     // absent, even with a non-empty replacement
    {"abab", "ab", "ab", "abab"},  // equal texts: unchanged although found
    {"xabyab", "ab", "", "xyab"},  // first occurrence only
    {"aaa", "aa", "b", "ba"},      // overlapping occurrences
    {"ab", "a", "aa", "aab"},      // the inserted text is not searched again
    {"123", "12", "", "3"},        // at position 0, no number boundary
    {"abc", "", "", "abc"},        // empty Origen, empty Destino
    {"abc", "", "x", "xabc"},      // empty Origen is found at position 0
    {"", "", "z", "z"},            // ... also in the empty text
    {"ab", "abc", "", "ab"},       // Origen longer than Cadena
    {"", "a", "b", ""},            // empty Cadena
    {"abc", "c", "Z", "abZ"},      // match at the very end
    {"abc", "abc", "", ""},        // the whole text
    {"\x95 topic", "\x95 ", "", "topic"},
    {"a  b  c", "  ", " ", "a b  c"},
};

TEST(Reemplazar, PrimeraAparicionSolamente) {
    for (const CasoReemplazar& caso : kCasosReemplazar) {
        EXPECT_EQ(ovrgen::Reemplazar(caso.cadena, caso.origen, caso.destino), caso.esperado)
            << "Cadena «" << caso.cadena << "» Origen «" << caso.origen << "» Destino «"
            << caso.destino << "»";
        EXPECT_EQ(referencia::Reemplazar(caso.cadena, caso.origen, caso.destino), caso.esperado)
            << "reference, Cadena «" << caso.cadena << "»";
    }
}

// On texts made of the pieces that the line rules look for.
TEST(Reemplazar, ComoLaReferencia) {
    textos_al_azar::Azar azar(101);
    for (int prueba = 0; prueba < 20000; ++prueba) {
        const std::string texto = textos_al_azar::TextoDePiezas(azar, azar.Hasta(12));
        const std::string origen = prueba % 3
                                       ? std::string(azar.Uno(textos_al_azar::kPiezasDeReglas))
                                       : textos_al_azar::TextoDePiezas(azar, azar.Hasta(3));
        const std::string destino = textos_al_azar::TextoDePiezas(azar, azar.Hasta(2));
        ASSERT_EQ(ovrgen::Buscar(texto, origen), referencia::Buscar(texto, origen))
            << "texto «" << texto << "» patron «" << origen << "»";
        ASSERT_EQ(ovrgen::Reemplazar(texto, origen, destino),
                  referencia::Reemplazar(texto, origen, destino))
            << "texto «" << texto << "» origen «" << origen << "» destino «" << destino << "»";
    }
}

// ---------------------------------------------------------------------------------------------
// ValorEntero

struct CasoValor {
    std::string texto;
    std::int32_t esperado;
};

const CasoValor kCasosValor[] = {
    {"", 0},
    {"118", 118},
    {" 118", 118},
    {"\t\n\v\f\r 42", 42},  // every white space byte of atoi
    {"+7", 7},
    {"-7", -7},
    {"  -0012x", -12},
    {"12abc", 12},
    {" 12 34", 12},
    {"3.7", 3},
    {"1e5", 1},
    {"0x1A", 0},
    {"abc", 0},
    {"-", 0},
    {"+", 0},
    {"+-3", 0},
    {"- 3", 0},
    {"\x95 5", 0},  // not white space
    {"]118", 0},
    {"0", 0},
    {"-0", 0},
    {"000000000000000000000000000005", 5},  // many zeros are no overflow
    // Saturation at the 32-bit limits instead of overflow.
    {"2147483647", kMax32},
    {"2147483648", kMax32},
    {"99999999999999999999", kMax32},
    {"  +99999999999999999999999999999999", kMax32},
    {"-2147483648", kMin32},
    {"-2147483649", kMin32},
    {"-99999999999", kMin32},
    {"-2147483647", kMin32 + 1},
};

TEST(ValorEntero, ComoAtoiConSaturacion) {
    for (const CasoValor& caso : kCasosValor) {
        EXPECT_EQ(ovrgen::ValorEntero(caso.texto), caso.esperado) << "input «" << caso.texto << "»";
    }
}

TEST(ValorEntero, NoLeeMasAllaDeLaVista) {
    const std::string_view texto("123456", 3);
    EXPECT_EQ(ovrgen::ValorEntero(texto), 123);
    EXPECT_EQ(ovrgen::ValorEntero(std::string_view("  ", 1)), 0);
}

// Buscar replaces std::string_view::find on the hot path; it must give the same position for
// every text and pattern, above all for patterns led by blanks or made of blanks only, which take
// their own ways through it.
TEST(Buscar, IgualQueFind) {
    using textos_al_azar::kBlancosYLetras;
    textos_al_azar::Azar azar(4417);
    const std::string fijos[] = {"", " ", "  ", "   ", " [K", "[K", "a ", " a  b", "  [", "1."};
    for (int prueba = 0; prueba < 20000; ++prueba) {
        const std::string texto =
            textos_al_azar::TextoDeBytes(azar, kBlancosYLetras, azar.Hasta(40));
        const std::string patron =
            prueba % 2 ? azar.Uno(fijos)
                       : textos_al_azar::TextoDeBytes(azar, kBlancosYLetras, azar.Hasta(5));
        ASSERT_EQ(ovrgen::Buscar(texto, patron), std::string_view(texto).find(patron))
            << "texto «" << texto << "» patron «" << patron << "»";
    }
}

// Two blanks are looked for sixteen starts at a time, the last ones read again from the end of
// the text: a pair must be found wherever it stands, first among several, and a lone blank at
// the very end must not pass for one.
TEST(Buscar, DosBlancosEnCualquierSitio) {
    for (std::size_t largo = 0; largo <= 70; ++largo) {
        std::string texto(largo, 'x');
        for (std::size_t k = 2; k < largo; k += 3) texto[k] = ' ';  // lone blanks, one at the end
        ASSERT_EQ(ovrgen::Buscar(texto, "  "), std::string::npos) << "length " << largo;
        for (std::size_t pos = 0; pos + 2 <= largo; ++pos) {
            std::string con = texto;
            con[pos] = con[pos + 1] = ' ';
            ASSERT_EQ(ovrgen::Buscar(con, "  "), std::string_view(con).find("  "))
                << "length " << largo << ", pair at " << pos;
            if (pos + 6 <= largo) con[pos + 4] = con[pos + 5] = ' ';  // a second pair after it
            ASSERT_EQ(ovrgen::Buscar(con, "  "), std::string_view(con).find("  "))
                << "length " << largo << ", pairs at " << pos << " and " << pos + 4;
        }
    }
}

}  // namespace
