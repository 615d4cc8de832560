// Tests of the number stripping: the worked examples and the edges of the window, and the
// comparison with the plain reference version (tests/referencia) on every short text over the
// bytes and numbers that matter and on many generated texts, alone and as the chained passes of an
// outcome's description, which share its digit runs.
#include "eliminar_numeros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "referencia.h"
#include "textos_al_azar.h"
#include "todos_los_textos.h"

namespace {

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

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

// The plain version is the reference (tests/referencia): the algorithm taken literally, one
// search from position 0 per step.

const std::int32_t kBasesGeneradas[] = {
    1,      2,           3,           0,          -1,     -4,         -5,         -80,        5,
    6,      10,          75,          118,        120,    212,        300,        999,        1000,
    kMax32, kMax32 - 74, kMax32 - 75, kMax32 - 1, kMin32, kMin32 + 1, kMin32 + 5, kMin32 + 6,
};

// Texts rich in digits, blanks, minus signs, full stops and parentheses, with numbers of the
// window (and just outside it) put in, some with a blank before or ". " after them.
TEST(EliminarNumeros, IgualQueLaVersionLlana) {
    textos_al_azar::Azar azar(20240611u);
    constexpr int kTextos = 20000;
    int fallos = 0;
    for (int n = 0; n < kTextos && fallos < 10; ++n) {
        // Half of the bases from the list, half drawn from -100 to 400.
        const std::int32_t numero = azar.UnaVezEn(2)
                                        ? azar.Uno(kBasesGeneradas)
                                        : static_cast<std::int32_t>(azar.Hasta(501)) - 100;
        const std::string texto = textos_al_azar::TextoConNumeros(azar, azar.Hasta(14), {numero});
        const std::string esperado = referencia::EliminarNumeros(texto, numero);
        const std::string obtenido = ovrgen::EliminarNumeros(texto, numero);
        if (obtenido != esperado) ++fallos;
        EXPECT_EQ(obtenido, esperado) << "input «" << texto << "» base " << numero;
    }
}

// The atoms of the short texts for base `numero`: the blank, ".", "-", "(", a letter and "1", and
// the numbers that matter for that base cut before their last digit into two atoms, so that a
// text of a few atoms holds them, and holds their parts next to other digits and signs: the
// base, the two ends of its window (Numero - 5 and Numero + 74) and the numbers just outside.
// Example: base 120, window 115 to 194: 114, 115, 120, 194 and 195 give "11", "4", "5", "12",
// "0" and "19".
std::vector<std::string> AtomosDeLaBase(std::int32_t numero) {
    std::vector<std::string> atomos = {" ", ".", "-", "(", "x", "1"};
    const std::int64_t base = numero;
    for (const std::int64_t n : {base - 6, base - 5, base, base + 74, base + 75}) {
        const std::string cifras = std::to_string(n);
        for (const std::string& parte :
             {cifras.substr(0, cifras.size() - 1), cifras.substr(cifras.size() - 1)})
            if (!parte.empty() && std::find(atomos.begin(), atomos.end(), parte) == atomos.end())
                atomos.push_back(parte);
    }
    return atomos;
}

// Every text of up to five atoms for each base (from 66,000 texts for base 7 to 271,000 for bases
// 120 and INT32_MIN, 1.3 million in all), against the plain version: every fault that so short a
// text can show, at the window's ends, at the 32-bit limits, and where a removal joins two digit
// runs or brings a sign or a ". " next to one.
TEST(EliminarNumeros, IgualQueLaVersionLlanaEnCadaTextoCorto) {
    const std::int32_t bases[] = {1, 0, -3, 7, 99, 120, kMax32, kMin32};
    for (const std::int32_t numero : bases) {
        int fallos = 0;
        todos_los_textos::ParaCadaTexto(AtomosDeLaBase(numero), 5, [&](const std::string& texto) {
            const std::string esperado = referencia::EliminarNumeros(texto, numero);
            const std::string obtenido = ovrgen::EliminarNumeros(texto, numero);
            if (obtenido == esperado) return true;
            ADD_FAILURE() << "input " << ::testing::PrintToString(texto) << " base " << numero
                          << ": " << ::testing::PrintToString(obtenido) << ", the plain version "
                          << ::testing::PrintToString(esperado);
            return ++fallos < 10;
        });
    }
}

// The plain version itself must reproduce the worked examples, or the comparison proves nothing.
TEST(EliminarNumeros, LaVersionLlanaCumpleLosEjemplos) {
    for (const CasoEliminar& caso : kCasosEliminar) {
        EXPECT_EQ(referencia::EliminarNumeros(caso.entrada, caso.numero), caso.esperado)
            << "input «" << caso.entrada << "» base " << caso.numero;
    }
}

std::int32_t Base(textos_al_azar::Azar& azar) {
    const std::int32_t fijas[] = {1, 2, 3, 0, -3, 118, 120, 2147483647, -2147483647 - 1};
    if (azar.UnaVezEn(2)) return azar.Uno(fijas);
    return static_cast<std::int32_t>(azar.Hasta(300)) - 50;
}

// Digit-rich texts, stripped as an outcome's description is: passes chained on one text, each
// with a base of its own, and numbers near those bases in the text.
TEST(EliminarNumeros, EncadenadoComoLaReferencia) {
    textos_al_azar::Azar azar(303);
    for (int prueba = 0; prueba < 20000; ++prueba) {
        const std::vector<std::int32_t> bases = {Base(azar), Base(azar), Base(azar)};
        const std::string texto = textos_al_azar::TextoConNumeros(azar, azar.Hasta(30), bases);
        std::string esperado = texto;
        std::string obtenido = texto;
        for (std::size_t paso = 0; paso < bases.size(); ++paso) {
            esperado = referencia::EliminarNumeros(esperado, bases[paso]);
            obtenido = ovrgen::EliminarNumeros(obtenido, bases[paso]);
            ASSERT_EQ(obtenido, esperado)
                << "input «" << texto << "» pass " << paso << " base " << bases[paso];
        }
    }
}

}  // namespace
