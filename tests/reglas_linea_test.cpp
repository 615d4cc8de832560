// Tests of the seven line rules, each on its own and, where a line satisfies several triggers,
// through the whole pass of PasarLinea, one table of the state before and after.
//
// Every rule case starts from a state filled with recognisable values and compares the whole state
// afterwards, so a rule that writes a variable it should leave alone fails as well.
#include "reglas_linea.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "K_Area.h"
#include "bucle_lineas.h"
#include "registros.h"

namespace {

using ovrgen::EstadoParser;

// The whole parser state, as values: the variables that the rules read or write, the line
// counter and the emitted records. (Of the line, its text: the rest is what one look at the text
// finds, linea_test.cpp.)
//
// The builders below each return a copy with some fields changed, so that a table row can give a
// whole state as the state it starts from and what the line or lines change in it.
struct Foto {
    std::string LineaCompleta;
    std::int64_t NUM_SEC_I = 0;
    std::string STR_KA;
    std::string STR_KU;
    std::string COD_T;
    std::string COD_LEVEL;
    std::string NUM_TIER_1;
    std::string NUM_TIER_2;
    std::string NUM_TIER_2_T;
    std::string STR_DESCRIPTION;
    std::int32_t NumeroInicial = 0;
    bool bandera = false;
    bool bandera2 = false;
    bool bandera3 = false;
    std::vector<ovrgen::K_Area> ListaCSV;

    // The line that the state views, and the count of lines passed.
    Foto Linea(std::string linea, std::int64_t numero) const {
        Foto f = *this;
        f.LineaCompleta = std::move(linea);
        f.NUM_SEC_I = numero;
        return f;
    }
    Foto Unidad(std::string ka, std::string ku) const {
        Foto f = *this;
        f.STR_KA = std::move(ka);
        f.STR_KU = std::move(ku);
        return f;
    }
    Foto Codigos(std::string t, std::string nivel) const {
        Foto f = *this;
        f.COD_T = std::move(t);
        f.COD_LEVEL = std::move(nivel);
        return f;
    }
    Foto Horas(std::string tier1, std::string tier2, std::string tier2T) const {
        Foto f = *this;
        f.NUM_TIER_1 = std::move(tier1);
        f.NUM_TIER_2 = std::move(tier2);
        f.NUM_TIER_2_T = std::move(tier2T);
        return f;
    }
    Foto Descripcion(std::string descripcion) const {
        Foto f = *this;
        f.STR_DESCRIPTION = std::move(descripcion);
        return f;
    }
    Foto Numero(std::int32_t numero) const {
        Foto f = *this;
        f.NumeroInicial = numero;
        return f;
    }
    Foto Banderas(bool b, bool b2, bool b3) const {
        Foto f = *this;
        f.bandera = b;
        f.bandera2 = b2;
        f.bandera3 = b3;
        return f;
    }
    Foto Filas(std::vector<ovrgen::K_Area> filas) const {
        Foto f = *this;
        f.ListaCSV = std::move(filas);
        return f;
    }

    auto Campos() const {
        return std::tie(LineaCompleta, NUM_SEC_I, STR_KA, STR_KU, COD_T, COD_LEVEL, NUM_TIER_1,
                        NUM_TIER_2, NUM_TIER_2_T, STR_DESCRIPTION, NumeroInicial, bandera, bandera2,
                        bandera3, ListaCSV);
    }
    friend bool operator==(const Foto& a, const Foto& b) { return a.Campos() == b.Campos(); }
    friend std::ostream& operator<<(std::ostream& os, const Foto& f) {
        os << "{LineaCompleta «" << f.LineaCompleta << "» NUM_SEC_I " << f.NUM_SEC_I << " STR_KA «"
           << f.STR_KA << "» STR_KU «" << f.STR_KU << "» COD_T «" << f.COD_T << "» COD_LEVEL «"
           << f.COD_LEVEL << "» NUM_TIER_1 «" << f.NUM_TIER_1 << "» NUM_TIER_2 «" << f.NUM_TIER_2
           << "» NUM_TIER_2_T «" << f.NUM_TIER_2_T << "» STR_DESCRIPTION «" << f.STR_DESCRIPTION
           << "» NumeroInicial " << f.NumeroInicial << " bandera " << f.bandera << " bandera2 "
           << f.bandera2 << " bandera3 " << f.bandera3 << " ListaCSV {";
        for (const ovrgen::K_Area& r : f.ListaCSV) {
            os << " [" << r.STR_KA << "|" << r.STR_KU << "|" << r.NUM_SEC << "|" << r.COD_T << "|"
               << r.COD_LEVEL << "|" << r.NUM_TIER_1 << "|" << r.NUM_TIER_2 << "|"
               << r.STR_DESCRIPTION << "]";
        }
        return os << " }}";
    }
};

Foto Tomar(const EstadoParser& e) {
    Foto f;
    f.LineaCompleta = std::string(e.LineaCompleta.texto);
    f.NUM_SEC_I = e.NUM_SEC_I;
    f.STR_KA = e.STR_KA;
    f.STR_KU = e.STR_KU;
    f.COD_T = e.COD_T;
    f.COD_LEVEL = e.COD_LEVEL;
    f.NUM_TIER_1 = e.NUM_TIER_1;
    f.NUM_TIER_2 = e.NUM_TIER_2;
    f.NUM_TIER_2_T = e.NUM_TIER_2_T;
    f.STR_DESCRIPTION = e.STR_DESCRIPTION;
    f.NumeroInicial = e.NumeroInicial;
    f.bandera = e.bandera;
    f.bandera2 = e.bandera2;
    f.bandera3 = e.bandera3;
    f.ListaCSV = ovrgen::Registros(e.ListaCSV);
    return f;
}

// Puts `f` into `e`. The two codes of the state are views, here of the texts of `f`, so `f` must
// outlive `e`.
void Poner(const Foto& f, EstadoParser& e) {
    e.LineaCompleta = ovrgen::LeerLinea(f.LineaCompleta);
    e.NUM_SEC_I = f.NUM_SEC_I;
    e.STR_KA = f.STR_KA;
    e.STR_KU = f.STR_KU;
    e.COD_T = f.COD_T;
    e.COD_LEVEL = f.COD_LEVEL;
    e.NUM_TIER_1 = f.NUM_TIER_1;
    e.NUM_TIER_2 = f.NUM_TIER_2;
    e.NUM_TIER_2_T = f.NUM_TIER_2_T;
    e.STR_DESCRIPTION = f.STR_DESCRIPTION;
    e.NumeroInicial = f.NumeroInicial;
    e.bandera = f.bandera;
    e.bandera2 = f.bandera2;
    e.bandera3 = f.bandera3;
    for (const ovrgen::K_Area& r : f.ListaCSV) e.ListaCSV.push_back(r);
}

// A state in the middle of some unit, with values that no rule writes, so that every change shows.
const Foto kBase = Foto()
                       .Unidad("OLD", "Old unit")
                       .Codigos("x", "y")
                       .Horas("T1", "T2", "T2T")
                       .Descripcion("old")
                       .Numero(42)
                       .Banderas(true, true, true);

// kBase on `linea`. The state only views its line, so `linea` must outlive it.
EstadoParser EstadoBase(std::string_view linea) {
    EstadoParser e;
    Poner(kBase, e);
    e.LineaCompleta = ovrgen::LeerLinea(linea);
    return e;
}

// The tables below start from Foto() for the state of a new run: it must be that state.
TEST(EstadoParser, EmpiezaVacio) { EXPECT_EQ(Tomar(EstadoParser()), Foto()); }

// ---------------------------------------------------------------------------------------------
// 1. Unit header

struct CasoUnidad {
    std::string linea;
    bool dispara;
    std::string ka;
    std::string ku;
};

const CasoUnidad kCasosUnidad[] = {
    {"SE/Software Design 100", true, "SE", "Software Design"},
    {"XY/Sample Unit 12", true, "XY", "Sample Unit"},
    {"XY/Sample Unit", true, "XY", "Sample"},  // only the last word goes
    {"/Unit Name 5", true, "", "Unit Name"},   // slash at position 0
    {"ABC/Name 7", true, "ABC", "Name"},       // slash at position 3
    {" SE/Software Design 100", true, " SE", "Software Design"},
    {"ABCD/Name 7", false, "", ""},  // slash at position 4
    {"Topics: see SE/Design", false, "", ""},
    {"A/B/C D", true, "A", "B/C"},          // the first slash counts
    {"XY/NoBlank", true, "XY", "NoBlank"},  // no blank: the length wraps, the rest is taken
    {"XY/ Name", true, "XY", ""},           // the last blank right after the slash
    {"XY/Name ", true, "XY", "Name"},       // a final blank
    {"XY/Two words ", true, "XY", "Two words"},
    {"A B/Name", true, "A B", "Name"},  // the last blank before the slash: the rest is taken
    {"XY/", true, "XY", ""},            // the cut starts at the end of the line
    {"/", true, "", ""},
    {"no slash here", false, "", ""},
    {"", false, "", ""},
};

TEST(ReglaUnidad, TablaDeLineas) {
    for (const CasoUnidad& caso : kCasosUnidad) {
        EstadoParser e = EstadoBase(caso.linea);
        e.bandera3 = false;
        Foto esperado = Tomar(e);
        if (caso.dispara) {
            esperado.STR_KA = caso.ka;
            esperado.STR_KU = caso.ku;
            esperado.STR_DESCRIPTION = "";
            esperado.COD_T = "k";
            esperado.COD_LEVEL = "n";
            esperado.bandera = false;
            esperado.bandera2 = false;
            esperado.bandera3 = true;
        }
        ovrgen::ReglaUnidad(e);
        EXPECT_EQ(Tomar(e), esperado) << "line «" << caso.linea << "»";
    }
}

// ---------------------------------------------------------------------------------------------
// 2. Hour annotation

enum class Bandera2 { Igual, Falso, Verdadero };

struct CasoHoras {
    std::string linea;
    std::string tier1;
    std::string tier2;
    std::string tier2T;
    Bandera2 bandera2;
    std::int32_t numero;
};

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// "T1", "T2" and "T2T" are the values of the base state: the rule left them alone.
const CasoHoras kCasosHoras[] = {
    // The worked example and the table of further lines.
    {"[3 Core-Tier1 hours; 2 Core-Tier2 hours] 118", "3", "2", "2", Bandera2::Igual, 118},
    {"[1 Core-Tier1 hour; 2 Core-Tier2 hours]", "1", "2", "2", Bandera2::Igual, 0},  // only A
    {"[2 Core-Tier1 hours, 1 Core-Tier2 hours]", "2", "1", "1", Bandera2::Igual, 0},
    {"[10 Core-Tier1 hours; 2 Core-Tier2 hours]", "10", "2 ", "2 ", Bandera2::Igual, 0},
    {"[3 Core-Tier1 hours; 12 Core-Tier2 hours]", "3", "12", "12", Bandera2::Igual, 0},
    {"[3 Core-Tier1 hours]", "3", "0", "T2T", Bandera2::Igual, 0},
    {"[4 Core-Tier2 hours] 77", "0", "4", "4", Bandera2::Verdadero, 77},  // C, then E
    {"[2 Core-Tier1 and 1 Core-Tier2 hours]", "2", "1", "1", Bandera2::Falso, 0},
    {"[Elective] 300", "0", "0", "T2T", Bandera2::Igual, 300},
    // Tier-2-only annotations: two digits (C and E), three digits (E only), no "]" (C only).
    {"[12 Core-Tier2 hours]", "0", "12", "12", Bandera2::Verdadero, 0},
    {"[100 Core-Tier2 hours]", "0", "100", "100", Bandera2::Verdadero, 0},
    {"[4 Core-Tier2 hours; lab] 5", "0", "4", "4", Bandera2::Falso, 5},
    // Sub-pattern D: without " Core-Tier2 hours" the rest after "and " is taken; without "and "
    // the cut starts at position 3 (not-found plus 4).
    {"[2 Core-Tier1 and 1 Core-Tier2 hour]", "2", "1 Core-Tier2 hour]", "1 Core-Tier2 hour]",
     Bandera2::Falso, 0},
    {"[2 Core-Tier1 andX 1 Core-Tier2 hours]", "2", "Core-Tier1 andX 1", "Core-Tier1 andX 1",
     Bandera2::Falso, 0},
    {"[2 Core-Tier1 andX]", "2", "Core-Tier1 andX]", "Core-Tier1 andX]", Bandera2::Falso, 0},
    // Sub-pattern F: "lective" at position 3 at most.
    {"[elective]", "0", "0", "T2T", Bandera2::Igual, 0},
    {"[ Elective]", "0", "0", "T2T", Bandera2::Igual, 0},
    {"[  Elective] 9", "T1", "T2", "T2T", Bandera2::Igual, 9},
    {"[An elective unit] 5", "T1", "T2", "T2T", Bandera2::Igual, 5},
    // Marker lines and other bracket lines: no hours, but NumeroInicial is read after the first
    // "]".
    {"[Core-Tier2]", "T1", "T2", "T2T", Bandera2::Igual, 0},
    {"[Core-Tier1] 109", "T1", "T2", "T2T", Bandera2::Igual, 109},
    {"[Core-Tier1] 12 ] 99", "T1", "T2", "T2T", Bandera2::Igual, 12},
    {"[Elective]\t-15x", "0", "0", "T2T", Bandera2::Igual, -15},
    {"[x]99999999999", "T1", "T2", "T2T", Bandera2::Igual, kMax32},  // saturates
    {"[", "T1", "T2", "T2T", Bandera2::Igual, 0},
    // Cuts that start beyond the end of the line give the empty text. "Core-Tier2 hour" comes
    // first, and at most one byte follows the first "Tier1 hour": A3 starts at 36 on a line of 34
    // (then 35) bytes.
    {"[Core-Tier2 hour 1 Core-Tier1 hour", "Core-Tier2 hour 1", "", "", Bandera2::Igual, 0},
    {"[Core-Tier2 hour 1 Core-Tier1 hour]", "Core-Tier2 hour 1", "", "", Bandera2::Igual, 0},
    // The same with "hours": A3, A4 and B3 start at 37, the length of the line; B4 at 38.
    {"[Core-Tier2 hours 1 Core-Tier1 hours]", "Core-Tier2 hours 1", "", "", Bandera2::Igual, 0},
};

TEST(ReglaHoras, TablaDeLineas) {
    for (const CasoHoras& caso : kCasosHoras) {
        for (bool antes : {false, true}) {
            EstadoParser e = EstadoBase(caso.linea);
            e.bandera2 = antes;
            Foto esperado = Tomar(e);
            esperado.NUM_TIER_1 = caso.tier1;
            esperado.NUM_TIER_2 = caso.tier2;
            esperado.NUM_TIER_2_T = caso.tier2T;
            if (caso.bandera2 != Bandera2::Igual)
                esperado.bandera2 = caso.bandera2 == Bandera2::Verdadero;
            esperado.NumeroInicial = caso.numero;
            ovrgen::ReglaHoras(e);
            EXPECT_EQ(Tomar(e), esperado)
                << "line «" << caso.linea << "», bandera2 before " << antes;
        }
    }
}

TEST(ReglaHoras, SoloLineasQueEmpiezanConCorchete) {
    for (const char* linea : {" [3 Core-Tier1 hours] 118", "x[Elective] 5", ""}) {
        EstadoParser e = EstadoBase(linea);
        const Foto esperado = Tomar(e);
        ovrgen::ReglaHoras(e);
        EXPECT_EQ(Tomar(e), esperado) << "line «" << linea << "»";
    }
}

// ---------------------------------------------------------------------------------------------
// 3. "Topics:" heading

struct CasoTopicos {
    std::string linea;
    std::int32_t numero;
    bool dispara;
    std::string descripcion;
};

const CasoTopicos kCasosTopicos[] = {
    {"Topics:", 118, true, ""},
    {"Topics: 102", 118, true, ""},  // "Topics:" begins the line: always the empty description
    {"120 Topics: [Core-Tier1]", 118, true, ""},
    {"The topics listed here are related to knowledge units 121", 118, true,
     "The topics listed here are related to knowledge units"},
    {"Topics: for all units", 118, false, ""},
    {"Topics: for all units. The topics listed here are related to knowledge units", 118, true, ""},
    {"topics:", 118, false, ""},
    {"TOPICS:", 118, false, ""},
    {"Unit Topics:", 118, true, "Unit"},
    {"118 Unit Topics:", 118, true, " Unit"},  // the margin number goes, its blank stays
    // The replacement rows, each on the first occurrence only.
    {"Implementation and use of: sample Topics:", 118, true, ". sample"},
    {"Unit Topics: [Core-Tier1] [Core-Tier1]", 118, true, "Unit [Core-Tier1]"},
    {"Sorting Topics: [Core-Tier2] [elective] x", 118, true, "Sorting x"},
    {"Unit Topics: [Elective]", 118, true, "Unit"},
    {"[Elective] Motivation: Unit Topics: 130", 118, true, "Unit"},
};

TEST(ReglaTopicos, TablaDeLineas) {
    for (const CasoTopicos& caso : kCasosTopicos) {
        EstadoParser e = EstadoBase(caso.linea);
        e.NumeroInicial = caso.numero;
        e.bandera = false;
        Foto esperado = Tomar(e);
        if (caso.dispara) {
            esperado.COD_T = "k";
            esperado.COD_LEVEL = "n";
            esperado.bandera = true;
            esperado.STR_DESCRIPTION = caso.descripcion;
        }
        ovrgen::ReglaTopicos(e);
        EXPECT_EQ(Tomar(e), esperado) << "line «" << caso.linea << "»";
    }
}

// ---------------------------------------------------------------------------------------------
// 4. Tier markers

struct CasoMarcas {
    std::string linea;
    bool bandera2;
    std::string tier1;
    std::string tier2;
    std::string tier2T = "T2T";  // the unit's Core-Tier2 hours, kept as they were
};

const CasoMarcas kCasosMarcas[] = {
    {"[Core-Tier1]", true, "T1", "0"},
    {"[Core-Tier1]", false, "T1", "T2"},  // before the unit's first row: no effect
    {"[Core-Tier2]", false, "0", "T2T"},
    {"[Elective]", false, "0", "0"},
    {"[elective]", true, "T1", "T2"},                     // only the capitalised marker counts here
    {"x [Core-Tier2] y [Core-Tier1]", true, "0", "T2T"},  // the three tests run in their order
    {"[Core-Tier2] [Elective]", true, "0", "0"},
    {"\x95 Sample topic [Core-Tier2] 126", true, "0", "T2T"},
    {"Topics: [Core-Tier1]", true, "T1", "0"},
    {"[Core-Tier1 ]", true, "T1", "T2"},
    {"[core-tier2]", true, "T1", "T2"},
    {"[Core-Tier2]", true, "0", "", ""},  // without the unit's hours, Core-Tier2 becomes empty
};

TEST(ReglaMarcasTier, TablaDeLineas) {
    for (const CasoMarcas& caso : kCasosMarcas) {
        EstadoParser e = EstadoBase(caso.linea);
        e.bandera2 = caso.bandera2;
        e.NUM_TIER_2_T = caso.tier2T;
        Foto esperado = Tomar(e);
        esperado.NUM_TIER_1 = caso.tier1;
        esperado.NUM_TIER_2 = caso.tier2;
        ovrgen::ReglaMarcasTier(e);
        EXPECT_EQ(Tomar(e), esperado) << "line «" << caso.linea << "» bandera2 " << caso.bandera2;
    }
}

// ---------------------------------------------------------------------------------------------
// 5. Bullet topic

struct CasoVineta {
    std::string linea;
    bool bandera3;
    std::int32_t numero;
    bool dispara;
    std::string descripcion;
};

const CasoVineta kCasosVineta[] = {
    {"\x95 Sample topic 123", true, 118, true, "Sample topic"},
    {"\x95 Sample topic; [Halvek: Why is this listed as a topic?] 125", true, 118, true,
     "Sample topic"},
    {"\x95 Sample topic; [Halvek: Not sure if this warrants a topic by itself] 124", true, 118,
     true, "Sample topic"},
    // A remark without its "; " stays.
    {"\x95 Sample topic [Halvek: Why is this listed as a topic?] 125", true, 118, true,
     "Sample topic [Halvek: Why is this listed as a topic?]"},
    // Markers stay in a bullet description.
    {"\x95 Sample topic [Core-Tier2] 126", true, 118, true, "Sample topic [Core-Tier2]"},
    // A bullet byte without its blank is kept.
    {"\x95"
     "Sample 123",
     true, 118, true,
     "\x95"
     "Sample"},
    {"\x95 Sample topic 123", false, 118, false, ""},  // outcomes have begun
    {" \x95 Sample topic", true, 118, false, ""},
    {"Sample topic", true, 118, false, ""},
    // Base 0 (before any hour annotation) strips list numbers only: the margin number stays.
    {"\x95 Sample topic 123", true, 0, true, "Sample topic 123"},
};

TEST(ReglaVineta, TablaDeLineas) {
    for (const CasoVineta& caso : kCasosVineta) {
        EstadoParser e = EstadoBase(caso.linea);
        e.bandera3 = caso.bandera3;
        e.NumeroInicial = caso.numero;
        Foto esperado = Tomar(e);
        if (caso.dispara) {
            esperado.COD_T = "t";
            esperado.COD_LEVEL = "n";
            esperado.STR_DESCRIPTION = caso.descripcion;
        }
        ovrgen::ReglaVineta(e);
        EXPECT_EQ(Tomar(e), esperado) << "line «" << caso.linea << "» bandera3 " << caso.bandera3;
    }
}

// ---------------------------------------------------------------------------------------------
// 6. Sub-item

struct CasoSubTema {
    std::string linea;
    std::int32_t numero;
    bool dispara;
    std::string descripcion;
};

// Only an "o " that begins the cleaned text is the sub-item mark; elsewhere it is part of a word.
const CasoSubTema kCasosSubTema[] = {
    {"o Sample sub-topic 127", 118, true, "----->Sample sub-topic"},
    {"or to the sample 128", 118, true, "----->or to the sample"},
    {"oh o x", 118, true, "----->oh o x"},
    {"o and o x", 118, true, "----->and o x"},
    {"obvious", 118, true, "----->obvious"},
    {"oo x", 118, true, "----->oo x"},
    {"o", 118, true, "----->o"},
    {"o ", 118, true, "----->"},
    {"o  double", 118, true, "----->double"},  // the double blank shrinks before the test
    {"o119 x", 118, true, "----->x"},          // removing 119 makes the text begin with "o "
    {"o Sample sub-topic 127", 0, true, "----->Sample sub-topic 127"},
    {"O Sample", 118, false, ""},
    {" o Sample", 118, false, ""},
    {"", 118, false, ""},
};

TEST(ReglaSubTema, TablaDeLineas) {
    for (const CasoSubTema& caso : kCasosSubTema) {
        EstadoParser e = EstadoBase(caso.linea);
        e.NumeroInicial = caso.numero;
        // Neither flag is a condition of the rule.
        e.bandera = false;
        e.bandera3 = false;
        Foto esperado = Tomar(e);
        if (caso.dispara) {
            esperado.COD_T = "t";
            esperado.COD_LEVEL = "n";
            esperado.STR_DESCRIPTION = caso.descripcion;
        }
        ovrgen::ReglaSubTema(e);
        EXPECT_EQ(Tomar(e), esperado) << "line «" << caso.linea << "»";
    }
}

// ---------------------------------------------------------------------------------------------
// 7. Numbered outcome

struct CasoResultado {
    std::string linea;
    std::string nivelPrevio;
    bool cambia;
    std::string nivel;
    std::string descripcion;
    bool vaciaLinea;
    bool heredado = false;  // brackets or parentheses, but no known tag: the level carries over
};

const CasoResultado kCasosResultado[] = {
    // The worked example and the tables that follow it (base 212).
    {"1. Explain the use of big O notation. [Knowledge] 231", "n", true, "k",
     "Explain the use of big O notation.", false},
    {"12. Implement a recursive function (application) 240", "n", true, "a",
     "Implement a recursive function.", false},
    {"2. Discuss the importance of algorithms in the problem-solving process 245", "n", true, "-",
     "Discuss the importance of algorithms in the problem-solving process", false},
    {"3. Describe the properties of a hash table (knowledge) 240", "n", true, "k",
     "Describe the properties of a hash table.", false},
    {"5. Compare two designs (evaluation)", "n", true, "e", "Compare two designs (evaluation)",
     false},
    {"6. Compare two designs. [Knowledge] [Application]", "n", true, "k", "Compare two designs.",
     false},
    {"7. Compare two designs. [Application] [Evaluation]", "n", true, "e", "Compare two designs.",
     false},
    {"8. Compare two designs. [Application, Evaluation]", "n", true, "a-e", "Compare two designs.",
     false},
    {"9. Motivation: explain why testing matters. [Knowledge]", "n", true, "k",
     "explain why testing matters.", false},
    {"4. See the notes [above].", "e", true, "e", "See the notes [above].", false, true},
    {"1.  Explain the use of big O notation. [Knowledge]", "n", true, "k",
     " Explain the use of big O notation.", false},
    {"2 [Core-Tier1] topics in this unit", "n", false, "", "", false},
    {"3 Learning outcomes for this unit", "n", false, "", "", false},
    {"1. Students should be able to apply the material. [Application]", "n", false, "", "", true},
    // The length trigger: 18 bytes are too few, 19 are enough.
    {"1. Abcdefghijklmno", "n", false, "", "", false},
    {"1. Abcdefghijklmnop", "n", true, "-", "Abcdefghijklmnop", false},
    {"1. Ab. [Knowledge]", "n", false, "", "", false},
    {"12. Ab. [Knowledge]", "n", true, "k", "Ab.", false},
    // Only a digit first.
    {" 1. Compare two designs. [Knowledge]", "n", false, "", "", false},
    {"\x95"
     "1. Compare two designs. [Knowledge]",
     "n", false, "", "", false},
    {"A1. Compare two designs. [Knowledge]", "n", false, "", "", false},
    // A line with level but no tag keeps the previous level; headings matter only to plain lines.
    {"1. Learning outcomes [see above]", "k", true, "k", "Learning outcomes [see above]", false,
     true},
    {"4 Learning Objectives for the unit", "n", false, "", "", false},
    {"5 Learning Outcomes: for the unit", "n", false, "", "", false},
    {"6 learning objectives of the unit", "n", true, "-", "6 learning objectives of the unit",
     false},
    // Brackets and parentheses count in any order.
    {"1 see ] and [ here. x y z", "a", true, "a", " see ] and [ here. x y z", false, true},
    {"1 x) and (y z w v u", "a", true, "a", " x) and (y z w v u", false, true},
    // A tag without a blank before it stays; of a tag present twice only the first goes.
    {"1. [Knowledge] Explain stacks", "n", true, "k", "[Knowledge] Explain stacks", false},
    {"1. Explain x. [Knowledge] [Knowledge]", "n", true, "k", "Explain x. [Knowledge]", false},
};

void ComprobarResultado(const CasoResultado& caso) {
    EstadoParser e = EstadoBase(caso.linea);
    e.NumeroInicial = 212;
    e.COD_T = "t";
    e.COD_LEVEL = caso.nivelPrevio;
    Foto esperado = Tomar(e);
    if (caso.cambia) {
        esperado.COD_T = "o";
        esperado.COD_LEVEL = caso.nivel;
        esperado.STR_DESCRIPTION = caso.descripcion;
        esperado.bandera3 = false;
    }
    if (caso.vaciaLinea) esperado.LineaCompleta = "";
    EXPECT_EQ(ovrgen::ReglaResultado(e), caso.heredado) << "line «" << caso.linea << "»";
    EXPECT_EQ(Tomar(e), esperado) << "line «" << caso.linea << "» previous level «"
                                  << caso.nivelPrevio << "»";
}

TEST(ReglaResultado, TablaDeLineas) {
    for (const CasoResultado& caso : kCasosResultado) ComprobarResultado(caso);
}

// The length trigger counts the whole line as read, its margin number included: of lines that
// differ in length alone, with or without a margin number, those of 18 bytes or fewer are no
// outcome and those of 19 or more are.
TEST(ReglaResultado, DesdeDiecinueveBytes) {
    for (std::size_t letras = 0; letras <= 30; ++letras) {
        const std::string descripcion(letras, 'a');
        for (const std::string& linea : {"1. " + descripcion, "1. " + descripcion + " 231"}) {
            SCOPED_TRACE("length " + std::to_string(linea.size()));
            ComprobarResultado({linea, "n", linea.size() >= 19, "-", descripcion, false});
        }
    }
}

struct CasoEtiqueta {
    std::string etiqueta;
    std::string nivel;
    std::string descripcion;
};

// Every level tag: its code and its row of the clean-up table.
const CasoEtiqueta kCasosEtiqueta[] = {
    {"[Application]", "a", "Do the thing"},
    {"[application]", "a", "Do the thing"},
    {"(application)", "a", "Do the thing."},
    {"[application level]", "a", "Do the thing"},
    {"[Knowledge]", "k", "Do the thing"},
    {"[knowledge]", "k", "Do the thing"},
    {"[Comprehension]", "k", "Do the thing"},
    {"(knowledge)", "k", "Do the thing."},
    {"(comprehension)", "k", "Do the thing."},
    {"[knowledge level]", "k", "Do the thing"},
    {"[Evaluation]", "e", "Do the thing"},
    {"(evaluation)", "e", "Do the thing (evaluation)"},  // no clean-up row for it
    {"[evaluation]", "e", "Do the thing"},
    {"[Application, Evaluation]", "a-e", "Do the thing"},
};

TEST(ReglaResultado, CadaEtiquetaDeNivel) {
    for (const CasoEtiqueta& caso : kCasosEtiqueta) {
        ComprobarResultado(
            {"1. Do the thing " + caso.etiqueta, "n", true, caso.nivel, caso.descripcion, false});
    }
}

// ---------------------------------------------------------------------------------------------
// Whole passes: lines that satisfy several triggers, run through PasarLinea, so that the
// rules' order (AplicarReglas), the emission after them and the line count all show in the state.
// Each row gives the state before and the whole state after, each as Foto() (a new run's state)
// or kBase with the fields that differ from it. Rules that never write the same value, or whose
// triggers exclude each other (a bullet, an "o", a digit first), may come in either order.

struct CasoOrden {
    const char* nombre;
    std::vector<std::string> lineas;
    Foto antes;
    Foto despues;
};

const CasoOrden kCasosOrden[] = {
    {"a unit header that begins with \"[\" is an hour annotation too",
     {"[X/Y 1] 5"},
     Foto(),
     Foto()
         .Linea("[X/Y 1] 5", 1)
         .Unidad("[X", "Y 1]")
         .Codigos("k", "n")
         .Numero(5)
         .Banderas(false, false, true)},
    // Both rules write bandera2: the header clears it, the Tier-2-only annotation after it sets it.
    {"a unit header that is a Tier-2-only hour annotation too",
     {"[4/ Core-Tier2 hours] 9"},
     Foto(),
     Foto()
         .Linea("[4/ Core-Tier2 hours] 9", 1)
         .Unidad("[4", " Core-Tier2 hours]")
         .Codigos("k", "n")
         .Horas("0", "4/", "4/")
         .Numero(9)
         .Banderas(false, true, true)},
    // Both rules write the hours: the marker runs later and wins.
    {"an hour annotation with a marker on the same line",
     {"[3 Core-Tier1 hours] [Elective] 7"},
     Foto(),
     Foto().Linea("[3 Core-Tier1 hours] [Elective] 7", 1).Horas("0", "0", "")},
    // The annotation reads the base number before "Topics:" strips the line with it.
    {"\"Topics:\" on an hour annotation strips with that annotation's base",
     {"[Elective] 125 Unit Topics: 130"},
     Foto(),
     Foto()
         .Linea("[Elective] 125 Unit Topics: 130", 1)
         .Codigos("k", "n")
         .Horas("0", "0", "")
         .Descripcion("Unit")
         .Numero(125)
         .Banderas(true, false, false)},
    // The header clears bandera, the later "Topics:" rule sets it again and cuts the description
    // from the line with the base from before.
    {"\"Topics:\" after a unit header",
     {"SE/Topics: x 100"},
     Foto().Numero(98),
     Foto()
         .Linea("SE/Topics: x 100", 1)
         .Unidad("SE", "Topics: x")
         .Codigos("k", "n")
         .Descripcion("SE/Topics: x")
         .Numero(98)
         .Banderas(true, false, true)},
    // The sub-item rule comes after "Topics:": its row type and description win, and the row is
    // emitted at once, since "Topics:" let rows out.
    {"a sub-item after \"Topics:\"",
     {"on Topics: x"},
     kBase.Numero(118).Banderas(false, true, true),
     kBase.Linea("on Topics: x", 1)
         .Codigos("t", "n")
         .Descripcion("----->on Topics: x")
         .Numero(118)
         .Filas({{"OLD", "Old unit", "0", "t", "n", "T1", "T2", "----->on Topics: x"}})},
    // The bullet rule comes after "Topics:": its row type and description win.
    {"a bullet after \"Topics:\"",
     {"\x95 Topics: x 120"},
     kBase.Numero(118).Banderas(false, true, true),
     kBase.Linea("\x95 Topics: x 120", 1)
         .Codigos("t", "n")
         .Descripcion("Topics: x")
         .Numero(118)
         .Filas({{"OLD", "Old unit", "0", "t", "n", "T1", "T2", "Topics: x"}})},
    {"a sub-item after a unit header",
     {"o/Design 100"},
     Foto(),
     Foto()
         .Linea("o/Design 100", 1)
         .Unidad("o", "Design")
         .Codigos("t", "n")
         .Descripcion("----->o/Design 100")
         .Banderas(false, false, true)},
    // The hours of the annotation, then the marker's switch on the next line; the base number is
    // read after the "]" of each.
    {"hours, then a Core-Tier2 marker",
     {"[3 Core-Tier1 hours; 2 Core-Tier2 hours] 101", "[Core-Tier2] 106"},
     Foto(),
     Foto().Linea("[Core-Tier2] 106", 2).Horas("0", "2", "2").Numero(106)},
    {"an outcome after \"Topics:\"",
     {"1. Compare Topics: designs. [Knowledge]"},
     kBase.Numero(100).Banderas(false, true, true),
     kBase.Linea("1. Compare Topics: designs. [Knowledge]", 1)
         .Codigos("o", "k")
         .Descripcion("Compare Topics: designs.")
         .Numero(100)
         .Banderas(true, true, false)
         .Filas({{"OLD", "Old unit", "0", "o", "k", "T1", "T2", "Compare Topics: designs."}})},
    // The outcome rule drops the line and changes nothing more, so what "Topics:" set stays and
    // is emitted.
    {"a remark to reviewers keeps what \"Topics:\" set",
     {"1. Students should be able to apply Topics: here"},
     kBase.Numero(0).Banderas(false, true, true),
     kBase.Linea("", 1)
         .Codigos("k", "n")
         .Descripcion("Students should be able to apply here")
         .Numero(0)
         .Filas({{"OLD", "Old unit", "0", "k", "n", "T1", "T2",
                  "Students should be able to apply here"}})},
    // The markers read the line before the outcome rule drops it.
    {"a remark to reviewers still switches the hours by its marker",
     {"1. Students should be able to apply [Core-Tier2]"},
     kBase.Banderas(false, true, true),
     kBase.Linea("", 1).Horas("0", "T2T", "T2T").Banderas(false, true, true)},
    // The header sets bandera3, the outcome after it clears it.
    {"an outcome after a unit header",
     {"1/Explain the unit now 5"},
     Foto(),
     Foto()
         .Linea("1/Explain the unit now 5", 1)
         .Unidad("1", "Explain the unit now")
         .Codigos("o", "-")
         .Descripcion("/Explain the unit now 5")},
    // The marker runs before the outcome rule, so the outcome's row carries the marker's hours;
    // the unit row before it carried the unit's.
    {"an outcome with a marker is emitted with the marker's hours",
     {"SE/Software Design 100", "[8 Core-Tier1 hours; 3 Core-Tier2 hours] 101", "Topics: 102",
      "3. Apply patterns. [Application] [Core-Tier2] 113"},
     Foto(),
     Foto()
         .Linea("3. Apply patterns. [Application] [Core-Tier2] 113", 4)
         .Unidad("SE", "Software Design")
         .Codigos("o", "a")
         .Horas("0", "3", "3")
         .Descripcion("Apply patterns. [Core-Tier2]")
         .Numero(101)
         .Banderas(true, true, false)
         .Filas(
             {{"SE", "Software Design", "2", "k", "n", "8", "3", ""},
              {"SE", "Software Design", "3", "o", "a", "0", "3", "Apply patterns. [Core-Tier2]"}})},
    // Before any hour annotation the base number is 0, so only list numbers are stripped.
    {"a sub-item before any hour annotation keeps its margin number",
     {"o Sample sub-topic 127"},
     Foto(),
     Foto()
         .Linea("o Sample sub-topic 127", 1)
         .Codigos("t", "n")
         .Descripcion("----->Sample sub-topic 127")},
};

TEST(OrdenDeReglas, TablaDePasadas) {
    for (const CasoOrden& caso : kCasosOrden) {
        EstadoParser e;
        Poner(caso.antes, e);
        for (const std::string& linea : caso.lineas) ovrgen::PasarLinea(e, linea);
        EXPECT_EQ(Tomar(e), caso.despues) << caso.nombre;
    }
}

}  // namespace
