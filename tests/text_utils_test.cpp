// Tests of the text utilities: trim, intTostring, Reemplazar, EliminarNumeros and ValorEntero.
//
// Each behaviour is a table of cases; a failing row streams its input into the message. The
// number stripping is also checked against a deliberately plain version of the same algorithm on
// many generated texts, since the product version skips candidates and rescans after removals.
#include "text_utils.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "gemelos_llanos.h"

namespace {

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// ---------------------------------------------------------------------------------------------
// trim and trimVista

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
        EXPECT_EQ(ovrgen::trimVista(caso.entrada), caso.esperado)
            << "input «" << caso.entrada << "»";
    }
}

// ---------------------------------------------------------------------------------------------
// intTostring and intTostringEn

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
    {kMin64, "-9223372036854775808"},  // 20 bytes: fills the whole buffer of intTostringEn
};

TEST(IntTostring, DecimalSimpleEn64Bits) {
    for (const CasoEntero& caso : kCasosIntTostring) {
        EXPECT_EQ(ovrgen::intTostring(caso.valor), caso.esperado) << "value " << caso.valor;
        char buffer[20];
        EXPECT_EQ(ovrgen::intTostringEn(caso.valor, buffer), caso.esperado)
            << "value " << caso.valor;
    }
}

// ---------------------------------------------------------------------------------------------
// Reemplazar and ReemplazarEn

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
        std::string enSitio = caso.cadena;
        const bool cambio = ovrgen::ReemplazarEn(enSitio, caso.origen, caso.destino);
        EXPECT_EQ(enSitio, caso.esperado) << "in place, Cadena «" << caso.cadena << "»";
        EXPECT_EQ(cambio, caso.esperado != caso.cadena)
            << "in place, Cadena «" << caso.cadena << "» Origen «" << caso.origen << "»";
    }
}

// ---------------------------------------------------------------------------------------------
// EliminarNumeros: examples

struct CasoEliminar {
    std::int32_t numero;
    std::string entrada;
    std::string esperado;
};

const CasoEliminar kCasosEliminar[] = {
    // Worked examples.
    {120, "121 Explain the use of big O notation. 122", " Explain the use of big O notation."},
    {40, "41 Compare (42) designs in 543 cases. 44", " Compare (42) designs in3 cases."},
    {120, "130 4. Write a program (2 pages) that uses 3 loops. 131",
     " 4. Write a program (2 pages) that uses 3 loops."},
    {1, "3. Describe the difference between a program and a process.",
     "Describe the difference between a program and a process."},
    {1, "12. Explain why the stack is needed.", "Explain why the stack is needed."},
    {1, "21. Explain why the stack is needed.", "2Explain why the stack is needed."},
    // Step a runs before step b: the full stop of a list number after a blank stays.
    {3, "x 5. y", "x. y"},
    // A leading "1" goes even when it starts a longer number; only the first double blank shrinks.
    {1, "10 items", "0 items"},
    {1, "a  b  c", "a b  c"},
    {1, "1  x", " x"},  // step 2 before step 3
    // Negative candidates: with base 3 the window is -2 to 77.
    {3, "x -2. y 0. z", "x. y. z"},
    {3, "a -1 b", "a b"},
    {3, "-2x", "x"},
    {3, "(-2)", "(-)"},  // -2 is kept after "(", but 2 then goes: a minus sign does not guard it
    // With base 2, steps a and c are active; with base 1 they are not.
    {2, "Intro 2 x", "Intro x"},
    {1, "Intro 2 x", "Intro 2 x"},
    // Step c looks only at the byte before the occurrence, never at the byte after it.
    {120, "x121y", "xy"},
    {120, "5121", "5121"},
    {120, "(121)", "(121)"},
    // Window ends with base 300: 295 to 374.
    {300, "x 374", "x"},
    {300, "x 375", "x 375"},
    {300, "295 x", " x"},
    {300, "294 x", "294 x"},
    // Window ends with base 1: -4 to 75, list numbers only. Lower candidates come first, so the
    // "5. " inside "75. " goes at i = 5 before 75 is tried.
    {1, "75. x", "7x"},
    {1, "-4. x", "x"},
    {1, "-5. x", "-x"},  // -5 lies outside, but the "5. " inside it does not
    {1, "0. x", "x"},
    // A removal can make a list number out of what stood before it: "1." and the blank after
    // "-3. " meet, and 1 comes after -3.
    {1, "1.-3.  x", "x"},
    // Bases near the 32-bit limits: the window is computed without overflow.
    {kMax32, "x 2147483642", "x"},
    {kMax32, "x 2147483647", "x"},
    {kMax32, "2147483721. x", "x"},
    {kMax32, "x 2147483722", "x 2147483722"},
    {kMax32, "x 2147483641", "x 2147483641"},
    {kMin32, "-2147483653. x", "x"},  // base not above 1: list numbers only
    {kMin32, "-2147483574. x", "x"},
    {kMin32, "-2147483573. x", "-2147483573. x"},
    {kMin32, "-2147483654. x", "-2147483654. x"},
    {kMin32, "x -2147483648", "x -2147483648"},
};

TEST(EliminarNumeros, EjemplosYBordes) {
    for (const CasoEliminar& caso : kCasosEliminar) {
        EXPECT_EQ(ovrgen::EliminarNumeros(caso.entrada, caso.numero), caso.esperado)
            << "input «" << caso.entrada << "» base " << caso.numero;
    }
}

const std::int32_t kBasesBorde[] = {1,   2,   3,    0,      -1,     -80,        118,
                                    120, 300, 1000, kMax32, kMin32, kMax32 - 80};

TEST(EliminarNumeros, TextoVacioYUnoSolo) {
    for (std::int32_t numero : kBasesBorde) {
        EXPECT_EQ(ovrgen::EliminarNumeros("", numero), "") << "base " << numero;
        // By step c when the window holds 1 and the base is above 1, otherwise by step 3.
        EXPECT_EQ(ovrgen::EliminarNumeros("1", numero), "") << "base " << numero;
    }
}

// ---------------------------------------------------------------------------------------------
// EliminarNumeros against a plain version of the same algorithm

// The plain version is the twin that the converter built with its plain twins uses
// (tests/gemelos): the algorithm taken literally, one search from position 0 per step.
using gemelos::EliminarNumerosLlano;

// Draws below `n` from the generator; plain modulo keeps the sequence the same on every library.
std::uint32_t Sortear(std::mt19937& azar, std::uint32_t n) {
    return static_cast<std::uint32_t>(azar() % n);
}

// A text rich in digits, blanks, minus signs, full stops and parentheses, with numbers of the
// window (and just outside it) put in, some with a blank before or ". " after them.
std::string GenerarTexto(std::mt19937& azar, std::int32_t Numero) {
    static constexpr std::string_view kAlfabeto = "0123456789  -.(x)1. -(";
    std::string texto;
    const std::uint32_t piezas = Sortear(azar, 14);
    for (std::uint32_t k = 0; k < piezas; ++k) {
        if (Sortear(azar, 3) != 0) {
            texto += kAlfabeto[Sortear(azar, static_cast<std::uint32_t>(kAlfabeto.size()))];
            continue;
        }
        const std::int64_t desplazamiento = std::int64_t{Sortear(azar, 90)} - 8;
        if (Sortear(azar, 2) == 0) texto += ' ';
        texto += std::to_string(std::int64_t{Numero} + desplazamiento);
        if (Sortear(azar, 3) == 0) texto += ". ";
    }
    return texto;
}

const std::int32_t kBasesGeneradas[] = {
    1,      2,           3,           0,          -1,     -4,         -5,         -80,        5,
    6,      10,          75,          118,        120,    212,        300,        999,        1000,
    kMax32, kMax32 - 74, kMax32 - 75, kMax32 - 1, kMin32, kMin32 + 1, kMin32 + 5, kMin32 + 6,
};

TEST(EliminarNumeros, IgualQueLaVersionLlana) {
    std::mt19937 azar(20240611u);
    constexpr int kTextos = 20000;
    constexpr std::uint32_t kBasesFijas = sizeof(kBasesGeneradas) / sizeof(kBasesGeneradas[0]);
    int fallos = 0;
    for (int n = 0; n < kTextos && fallos < 10; ++n) {
        // Half of the bases from the list, half drawn from -100 to 400.
        const std::int32_t numero = Sortear(azar, 2) == 0
                                        ? kBasesGeneradas[Sortear(azar, kBasesFijas)]
                                        : static_cast<std::int32_t>(Sortear(azar, 501)) - 100;
        const std::string texto = GenerarTexto(azar, numero);
        const std::string esperado = EliminarNumerosLlano(texto, numero);
        const std::string obtenido = ovrgen::EliminarNumeros(texto, numero);
        if (obtenido != esperado) ++fallos;
        EXPECT_EQ(obtenido, esperado) << "input «" << texto << "» base " << numero;
    }
}

// The plain version itself must reproduce the worked examples, or the comparison proves nothing.
TEST(EliminarNumeros, LaVersionLlanaCumpleLosEjemplos) {
    for (const CasoEliminar& caso : kCasosEliminar) {
        EXPECT_EQ(EliminarNumerosLlano(caso.entrada, caso.numero), caso.esperado)
            << "input «" << caso.entrada << "» base " << caso.numero;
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
    std::mt19937 azar(4417);
    const char alfabeto[] = {' ', ' ', ' ', 'a', 'b', '[', 'K', '.', '1'};
    auto Texto = [&](std::size_t largo) {
        std::string texto;
        for (std::size_t i = 0; i < largo; ++i) texto += alfabeto[azar() % sizeof alfabeto];
        return texto;
    };
    const std::string fijos[] = {"", " ", "  ", "   ", " [K", "[K", "a ", " a  b", "  [", "1."};
    for (int prueba = 0; prueba < 20000; ++prueba) {
        const std::string texto = Texto(azar() % 40);
        const std::string patron =
            prueba % 2 ? fijos[azar() % std::size(fijos)] : Texto(azar() % 5);
        ASSERT_EQ(ovrgen::Buscar(texto, patron), std::string_view(texto).find(patron))
            << "texto «" << texto << "» patron «" << patron << "»";
    }
}

}  // namespace
