#include "reglas_linea.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "eliminar_numeros.h"
#include "huella.h"
#include "utilidades_texto.h"

namespace ovrgen {

namespace {

// Positions follow the unsigned arithmetic of std::size_t: a failed search gives npos, the
// largest value, so npos + 1 is 0 and a negative length wraps to a length that takes the rest of
// the line. The offsets of the hour annotation depend on exactly this.
using Pos = std::size_t;
constexpr Pos kNoEncontrado = std::string::npos;

bool EmpiezaCon(std::string_view linea, char byte) { return !linea.empty() && linea[0] == byte; }

// The trigger of the outcome rule: a decimal digit first, and at least 19 bytes in the line, its
// margin number included.
bool DisparaResultado(std::string_view linea) { return linea.size() >= 19 && EsDigito(linea[0]); }

// The part of `linea` from `inicio`, `largo` bytes long, shortened at the end of the line. A start
// beyond the end of the line gives the empty text.
std::string Cortar(std::string_view linea, Pos inicio, Pos largo) {
    if (inicio > linea.size()) return {};
    return std::string(linea.substr(inicio, largo));
}

// A literal with its huella, worked out when the program is compiled. With the huella of the
// literal worked out at each search instead, a whole run on 2 MB generated documents takes 381.0
// against 335.3 million instructions on the guideline mix and 497.7 against 452.5 million on the
// outcome-heavy mix (callgrind, at d06e23d), 14 % and 10 % more.
struct Literal {
    std::string_view texto;
    Huella huella;
    // Implicit, so that the tables below stay lists of plain literals.
    template <std::size_t N>
    constexpr Literal(const char (&t)[N]) : texto(t, N - 1), huella(HuellaDe(texto)) {}
};

// Buscar(texto, literal), where every byte of `texto` occurs in a text of huella `h`: the search
// is only made when the huella lets the literal occur. With every literal searched here, a whole
// run on 2 MB generated documents takes 370.1 against 335.3 million instructions on the guideline
// mix and 487.9 against 452.5 million on the outcome-heavy mix (callgrind, at d06e23d), 10 % and
// 7.8 % more.
Pos BuscarLiteral(std::string_view texto, Huella h, const Literal& literal) {
    return PuedeContener(h, literal.huella) ? Buscar(texto, literal.texto) : kNoEncontrado;
}

bool ContieneLiteral(std::string_view texto, Huella h, const Literal& literal) {
    return BuscarLiteral(texto, h, literal) != kNoEncontrado;
}

// A plain string here would be made into a Literal on every call, its huella worked out anew
// each time: the literals that the triggers look for are constants below instead.
template <std::size_t N>
bool ContieneLiteral(std::string_view texto, Huella h, const char (&literal)[N]) = delete;
template <std::size_t N>
Pos BuscarLiteral(std::string_view texto, Huella h, const char (&literal)[N]) = delete;

// The literals of the triggers.
constexpr Literal kTopicos = "Topics:";
constexpr Literal kParaTodos = " for all ";
constexpr Literal kTopicosRelacionados = "The topics listed here are related to knowledge units";
constexpr Literal kMarcaTier1 = "[Core-Tier1]";
constexpr Literal kMarcaTier2 = "[Core-Tier2]";
constexpr Literal kMarcaElectiva = "[Elective]";
// The hour annotation's, each sub-pattern's trigger (A to F).
constexpr Literal kHoraTier1 = " Core-Tier1 hour";
constexpr Literal kHorasTier1 = " Core-Tier1 hours";
constexpr Literal kHoraTier2 = "Core-Tier2 hour";
constexpr Literal kHorasTier2 = "Core-Tier2 hours";
constexpr Literal kSoloTier2 = " Core-Tier2 hours";
constexpr Literal kTier1Y = " Core-Tier1 and";
constexpr Literal kSoloTier2Cierre = " Core-Tier2 hours]";
constexpr Literal kElectiva = "lective";
constexpr Literal kAvisoRevisores = "Students should be able to apply";
constexpr Literal kAbreCorchete = "[";
constexpr Literal kCierraCorchete = "]";
constexpr Literal kPunto = ".";
constexpr Literal kAbreParentesis = "(";
constexpr Literal kCierraParentesis = ")";

struct Reemplazo {
    Literal origen;
    Literal destino;
};

// Applies a table of first-occurrence replacements in order, each on the result of the one
// before. `h` is the huella of a text whose bytes include all of `texto`'s, the line it was cut
// from: a row whose literal cannot occur is skipped without a search. A replacement may bring the
// bytes of its own text in, so they count for the rows after it. With every row searched, a whole
// run on 2 MB generated documents takes 363.1 against 335.3 million instructions on the guideline
// mix and 494.4 against 452.5 million on the outcome-heavy mix (callgrind, at d06e23d), 8.3 % and
// 9.3 % more.
template <std::size_t N>
void AplicarTabla(std::string& texto, Huella h, const Reemplazo (&tabla)[N]) {
    for (const Reemplazo& fila : tabla) {
        if (!PuedeContener(h, fila.origen.huella)) continue;
        texto = Reemplazar(std::move(texto), fila.origen.texto, fila.destino.texto);
        h |= fila.destino.huella;
    }
}

// clang-format off
// The blanks are part of the literals.
constexpr Reemplazo kLimpiezaTopicos[] = {
    {" Topics:", ""},
    {" [Core-Tier1]", ""},
    {" [Core-Tier2]", ""},
    {" [Elective]", ""},
    {" [elective]", ""},
    {"[Elective] ", ""},
    {"Motivation: ", ""},
    {"Implementation and use of:", "."},
};

constexpr Reemplazo kLimpiezaVineta[] = {
    {"\x95 ", ""},
    {"; [Halvek: Not sure if this warrants a topic by itself]", ""},
    {"; [Halvek: Why is this listed as a topic?]", ""},
};

constexpr Reemplazo kLimpiezaResultado[] = {
    {" [Knowledge]", ""},
    {" [knowledge]", ""},
    {" [Comprehension]", ""},
    {" [knowledge level]", ""},
    {" [Application]", ""},
    {" [application]", ""},
    {" [application level]", ""},
    {" [Evaluation]", ""},
    {" [evaluation]", ""},
    {" [Application, Evaluation]", ""},
    {"Motivation: ", ""},
    {" (knowledge)", "."},
    {" (comprehension)", "."},
    {" (application)", "."},
};
// clang-format on

// The level tags, group by group in the order they are tested. Every tag present sets its code,
// so the code of the last group with a tag in the line wins.
struct EtiquetaNivel {
    std::string_view etiqueta;
    std::string_view codigo;
};

// clang-format off
constexpr EtiquetaNivel kEtiquetasNivel[] = {
    // 1: application
    {"[Application]", "a"},
    {"[application]", "a"},
    {"(application)", "a"},
    {"[application level]", "a"},
    // 2: knowledge or comprehension
    {"[Knowledge]", "k"},
    {"[knowledge]", "k"},
    {"[Comprehension]", "k"},
    {"(knowledge)", "k"},
    {"(comprehension)", "k"},
    {"[knowledge level]", "k"},
    // 3: evaluation
    {"[Evaluation]", "e"},
    {"(evaluation)", "e"},
    {"[evaluation]", "e"},
    // 4: application and evaluation
    {"[Application, Evaluation]", "a-e"},
};
// clang-format on

// Numbered lines that are headings, not outcomes; matched exactly as written.
constexpr Literal kNoResultado[] = {
    "Learning Outcomes:",
    "Learning Objectives",
    "Learning outcomes",
    "[Core",
};

void PonerTier2(EstadoParser& e, std::string texto) {
    e.NUM_TIER_2 = std::move(texto);
    e.NUM_TIER_2_T = e.NUM_TIER_2;
}

// A cut of the Tier-2 hours: it starts a fixed distance after a Tier-1 text, and its length is
// the position of a Tier-2 text less a fixed number. Exact for a one-digit Tier-1 count, one byte
// longer per extra digit: that is the converter's defined output.
struct CorteTier2 {
    std::string_view tier1;
    std::size_t despues;
    std::string_view tier2;
    std::size_t menos;
};

std::string Cortar(std::string_view l, const CorteTier2& c) {
    return Cortar(l, Buscar(l, c.tier1) + c.despues, Buscar(l, c.tier2) - c.menos);
}

// Sub-patterns A and B: "<n> Core-Tier1 hour(s)", possibly followed by "<m> Core-Tier2 hour(s)".
// `singular` is cut when "Core-Tier2 hour" occurs, then `plural` when "Core-Tier2 hours" does.
void HorasTier1(EstadoParser& e, std::string_view l, Huella h, const Literal& disparo,
                const CorteTier2& singular, const CorteTier2& plural) {
    const Pos posicion = BuscarLiteral(l, h, disparo);
    if (posicion == kNoEncontrado) return;
    e.NUM_TIER_1 = Cortar(l, 1, posicion - 1);
    e.NUM_TIER_2 = "0";
    if (ContieneLiteral(l, h, kHoraTier2)) PonerTier2(e, Cortar(l, singular));
    if (ContieneLiteral(l, h, kHorasTier2)) PonerTier2(e, Cortar(l, plural));
}

// Sub-patterns C to F: Tier-2-only annotations, "<n> Core-Tier1 and <m> Core-Tier2 hours", and
// elective units.
void HorasOtras(EstadoParser& e, std::string_view l, Huella h) {
    if (BuscarLiteral(l, h, kSoloTier2) <= 3) {
        e.NUM_TIER_1 = "0";
        PonerTier2(e, Cortar(l, 1, Buscar(l, " Core-Tier2 hours") - 1));
        e.bandera2 = false;
    }
    if (BuscarLiteral(l, h, kTier1Y) <= 3) {
        const Pos corchete = l.find('[');
        const Pos y = Buscar(l, "and ");
        e.NUM_TIER_1 = Cortar(l, corchete + 1, Buscar(l, " Core-Tier1") - corchete - 1);
        PonerTier2(e, Cortar(l, y + 4, Buscar(l, " Core-Tier2 hours") - y - 4));
        e.bandera2 = false;
    }
    if (BuscarLiteral(l, h, kSoloTier2Cierre) <= 4) {
        const Pos corchete = l.find('[');
        e.NUM_TIER_1 = "0";
        PonerTier2(e, Cortar(l, corchete + 1, Buscar(l, " Core-Tier2 hours") - corchete - 1));
        e.bandera2 = true;
    }
    if (BuscarLiteral(l, h, kElectiva) <= 3) {
        e.NUM_TIER_1 = "0";
        e.NUM_TIER_2 = "0";
    }
}

// STR_DESCRIPTION becomes EliminarNumeros(LineaCompleta, base). The old description is dead by
// then, so its buffer takes the copy of the line: a line of many megabytes that two rules cut a
// description from is held twice, not three times. This is a memory bound for hostile lines: on
// the 64 MiB outcome line of tests/hostile (long_line_outcome) the peak is 129.9 MiB with it and
// 194.1 MiB with a new string for each description, 2.03 against 3.03 times the input, where that
// suite allows 3. At 2 MB it gains less than 2 % (341.3 against 335.3 million instructions on the
// guideline mix, 458.4 against 452.5 on the outcome-heavy mix, callgrind, at d06e23d).
void DescripcionSinNumeros(EstadoParser& e, std::int32_t base) {
    e.STR_DESCRIPTION.assign(e.LineaCompleta.texto);
    e.STR_DESCRIPTION = EliminarNumeros(std::move(e.STR_DESCRIPTION), base);
}

// The three number-stripping passes of an outcome: twice for the list number, once for the margin
// number around the unit's base number.
void DescripcionDeResultado(EstadoParser& e) {
    DescripcionSinNumeros(e, 1);
    e.STR_DESCRIPTION = EliminarNumeros(std::move(e.STR_DESCRIPTION), 1);
    e.STR_DESCRIPTION = EliminarNumeros(std::move(e.STR_DESCRIPTION), e.NumeroInicial);
}

// The code of the last level group that has a tag in the line, or the empty text when there is
// none. Every tag opens with "[" or "(", so tags are only compared where such a byte stands. With
// the plain loop over the table instead, a search of the line for each tag, a whole run on 2 MB
// generated documents takes 355.5 against 335.3 million instructions on the guideline mix and
// 483.5 against 452.5 million on the outcome-heavy mix (callgrind, at d06e23d), 6.0 % and 6.8 %
// more.
std::string_view NivelDeLinea(std::string_view l) {
    bool presente[std::size(kEtiquetasNivel)] = {};
    for (const char apertura : {'[', '('}) {
        for (std::size_t p = l.find(apertura); p != kNoEncontrado; p = l.find(apertura, p + 1)) {
            const std::string_view resto = l.substr(p);
            for (std::size_t k = 0; k < std::size(kEtiquetasNivel); ++k) {
                const std::string_view etiqueta = kEtiquetasNivel[k].etiqueta;
                if (resto.substr(0, etiqueta.size()) == etiqueta) presente[k] = true;
            }
        }
    }
    std::string_view codigo;
    for (std::size_t k = 0; k < std::size(kEtiquetasNivel); ++k)
        if (presente[k]) codigo = kEtiquetasNivel[k].codigo;
    return codigo;
}

bool TieneNivel(std::string_view l, Huella h) {
    return (ContieneLiteral(l, h, kAbreCorchete) && ContieneLiteral(l, h, kCierraCorchete) &&
            ContieneLiteral(l, h, kPunto)) ||
           (ContieneLiteral(l, h, kAbreParentesis) && ContieneLiteral(l, h, kCierraParentesis));
}

bool EsEncabezadoNumerado(std::string_view l, Huella h) {
    for (const Literal& literal : kNoResultado)
        if (ContieneLiteral(l, h, literal)) return true;
    return false;
}

}  // namespace

void ReglaUnidad(EstadoParser& e) {
    const std::string_view l = e.LineaCompleta.texto;
    if (!e.LineaCompleta.unidad) return;
    const Pos barra = l.find('/');
    e.STR_KA = Cortar(l, 0, barra);
    // Up to the last blank of the line: the margin number after it is dropped.
    e.STR_KU = Cortar(l, barra + 1, l.rfind(' ') - barra - 1);
    e.STR_DESCRIPTION.clear();
    e.COD_T = "k";
    e.COD_LEVEL = "n";
    e.bandera = false;
    e.bandera2 = false;
    e.bandera3 = true;
}

void ReglaHoras(EstadoParser& e) {
    const std::string_view l = e.LineaCompleta.texto;
    if (e.LineaCompleta.comienzo != Comienzo::Corchete) return;
    const Huella h = e.LineaCompleta.huella;
    HorasTier1(e, l, h, kHoraTier1, {"Tier1 hour", 12, "Tier2 hour", 26},
               {"Tier1 hour", 12, "Tier2 hours", 26});  // A
    HorasTier1(e, l, h, kHorasTier1, {"Tier1 hour", 12, "Tier2 hour", 26},
               {"Tier1 hours", 13, "Tier2 hours", 27});  // B
    HorasOtras(e, l, h);
    // The margin number after the first "]"; without a "]" the whole line is read, which gives 0.
    const Pos cierre = l.find(']');
    e.NumeroInicial = ValorEntero(l.substr(cierre + 1));
}

void ReglaTopicos(EstadoParser& e) {
    const std::string_view l = e.LineaCompleta.texto;
    const Huella h = e.LineaCompleta.huella;
    const Pos topicos = BuscarLiteral(l, h, kTopicos);
    const bool dispara = (topicos != kNoEncontrado && !ContieneLiteral(l, h, kParaTodos)) ||
                         ContieneLiteral(l, h, kTopicosRelacionados);
    if (!dispara) return;
    e.COD_T = "k";
    e.COD_LEVEL = "n";
    e.bandera = true;
    if (topicos == 0) {
        e.STR_DESCRIPTION.clear();
        return;
    }
    DescripcionSinNumeros(e, e.NumeroInicial);
    AplicarTabla(e.STR_DESCRIPTION, h, kLimpiezaTopicos);
}

void ReglaMarcasTier(EstadoParser& e) {
    const std::string_view l = e.LineaCompleta.texto;
    const Huella h = e.LineaCompleta.huella;
    if (e.bandera2 && ContieneLiteral(l, h, kMarcaTier1)) e.NUM_TIER_2 = "0";
    if (ContieneLiteral(l, h, kMarcaTier2)) {
        e.NUM_TIER_1 = "0";
        e.NUM_TIER_2 = e.NUM_TIER_2_T;
    }
    if (ContieneLiteral(l, h, kMarcaElectiva)) {
        e.NUM_TIER_1 = "0";
        e.NUM_TIER_2 = "0";
    }
}

void ReglaVineta(EstadoParser& e) {
    if (e.LineaCompleta.comienzo != Comienzo::Vineta || !e.bandera3) return;
    e.COD_T = "t";
    e.COD_LEVEL = "n";
    DescripcionSinNumeros(e, e.NumeroInicial);
    AplicarTabla(e.STR_DESCRIPTION, e.LineaCompleta.huella, kLimpiezaVineta);
}

void ReglaSubTema(EstadoParser& e) {
    if (!EmpiezaCon(e.LineaCompleta.texto, 'o')) return;
    e.COD_T = "t";
    e.COD_LEVEL = "n";
    DescripcionSinNumeros(e, e.NumeroInicial);
    // Only a leading "o " is the sub-item mark; elsewhere it belongs to a word («or to ...»).
    if (std::string_view(e.STR_DESCRIPTION).substr(0, 2) == "o ")
        e.STR_DESCRIPTION.replace(0, 2, "----->");
    else
        e.STR_DESCRIPTION.insert(0, "----->");
}

bool ReglaResultado(EstadoParser& e) {
    const std::string_view l = e.LineaCompleta.texto;
    if (!DisparaResultado(l)) return false;
    const Huella h = e.LineaCompleta.huella;
    // A remark addressed to reviewers, not an outcome: the line is dropped and nothing changes.
    if (ContieneLiteral(l, h, kAvisoRevisores)) {
        e.LineaCompleta = {};
        return false;
    }
    if (TieneNivel(l, h)) {
        e.bandera3 = false;
        e.COD_T = "o";
        // Without a tag the level stays as the lines before left it.
        const std::string_view nivel = NivelDeLinea(l);
        if (!nivel.empty()) e.COD_LEVEL = nivel;
        DescripcionDeResultado(e);
        AplicarTabla(e.STR_DESCRIPTION, h, kLimpiezaResultado);
        return nivel.empty();
    }
    if (EsEncabezadoNumerado(l, h)) return false;
    e.bandera3 = false;
    e.COD_T = "o";
    e.COD_LEVEL = "-";
    DescripcionDeResultado(e);
    return false;
}

// The order is part of the behaviour: a later rule overwrites what an earlier one set.
bool AplicarReglas(EstadoParser& e) {
    ReglaUnidad(e);
    ReglaHoras(e);
    ReglaTopicos(e);
    ReglaMarcasTier(e);
    ReglaVineta(e);
    ReglaSubTema(e);
    return ReglaResultado(e);
}

}  // namespace ovrgen
