#include "avisos.h"

#include <cstdint>

#include "lineas_partidas.h"
#include "reglas_linea.h"
#include "utilidades_texto.h"

namespace ovrgen {

namespace {

constexpr std::string_view kPrefijo = "ovrgen: warning: ";

bool EsLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

// What the rules would take, were it not for a form feed in front: a unit header with a short
// area code of letters, a bullet (Windows-1252 or UTF-8), or a numbered outcome. A running header
// or a page number, which page-layout text puts after each page break, is none of these.
bool TomariaLaRegla(std::string_view l) {
    const std::size_t barra = l.substr(0, 4).find('/');
    if (barra != std::string_view::npos && barra > 0) {
        bool codigo = true;
        for (std::size_t k = 0; k < barra; ++k) codigo = codigo && EsLetraAscii(l[k]);
        if (codigo) return true;
    }
    if (!l.empty() && l[0] == '\x95') return true;
    if (l.substr(0, 3) == "\xE2\x80\xA2") return true;
    std::size_t cifras = 0;
    while (cifras < l.size() && cifras < 4 && EsDigito(l[cifras])) ++cifras;
    return cifras > 0 && cifras < 4 && cifras < l.size() && l[cifras] == '.' && l.size() >= 19;
}

// The tag that ends an outcome line, before its margin number: «[Familiarity]» in «2. Explain
// coupling. [Familiarity] 16». Letters, blanks, commas and hyphens only, so that a reviewer's
// remark, a reference or a tier marker is not taken for a level. Empty when there is none.
std::string_view EtiquetaFinal(std::string_view l) {
    std::size_t fin = l.size();
    while (fin > 0 && (l[fin - 1] == ' ' || l[fin - 1] == '\r')) --fin;
    while (fin > 0 && EsDigito(l[fin - 1])) --fin;
    while (fin > 0 && l[fin - 1] == ' ') --fin;
    if (fin == 0 || l[fin - 1] != ']') return {};
    const std::size_t abre = l.rfind('[', fin - 1);
    if (abre == std::string_view::npos || abre == 0 || l[abre - 1] != ' ') return {};
    const std::string_view dentro = l.substr(abre + 1, fin - abre - 2);
    if (dentro.empty() || dentro.size() > 24 || !EsLetraAscii(dentro[0])) return {};
    for (const char c : dentro)
        if (!EsLetraAscii(c) && c != ' ' && c != ',' && c != '-') return {};
    if (dentro == "Elective" || dentro == "elective") return {};
    return l.substr(abre, fin - abre);
}

std::string Contar(std::size_t n, std::string_view uno, std::string_view varios) {
    return std::to_string(n) + " " + std::string(n == 1 ? uno : varios);
}

}  // namespace

void ObservadorAvisos::Lineas::Anotar(std::size_t numero) {
    if (cuantas < std::size(primeras)) primeras[cuantas] = numero;
    ++cuantas;
}

std::string ObservadorAvisos::Lineas::Texto() const {
    std::string texto = cuantas == 1 ? "(line " : "(lines ";
    for (std::size_t k = 0; k < cuantas && k < std::size(primeras); ++k)
        texto += (k > 0 ? ", " : "") + std::to_string(primeras[k]);
    return texto + (cuantas > std::size(primeras) ? ", ...)" : ")");
}

// The end of a non-empty line: its margin number, and the blanks that may pad it.
void ObservadorAvisos::VerFinal(std::string_view l) {
    std::size_t fin = l.size();
    if (!EsDigito(l[fin - 1])) {  // blanks and CRs after the number are rare
        while (fin > 0 && (EsBlanco(l[fin - 1]) || l[fin - 1] == '\r')) --fin;
        if (fin == 0 || !EsDigito(l[fin - 1])) {
            ++sinNumero_;
            return;
        }
    }
    while (fin > 0 && EsDigito(l[fin - 1])) --fin;
    if (fin < 2 || !EsBlanco(l[fin - 1]) || !EsBlanco(l[fin - 2])) return;
    // Blanks before the number and text before the blanks: a line of nothing but a number is no
    // padded line.
    if (l.find_last_not_of(" \t", fin - 1) != std::string_view::npos) relleno_.Anotar(numero_);
}

// A unit header holds back every row until a "Topics:" line: what a bullet, sub-item or outcome
// below it gives before that line, or before the next header, is lost. The header sets the row
// type "k", and a rule that would give a row sets another. A header with nothing lost below it is
// no concern.
void ObservadorAvisos::VerUnidad(std::string_view l, const EstadoParser& e) {
    if (DisparaUnidad(l)) {
        if (unidadAbierta_ && filasPerdidas_) unidadesSinTopicos_.Anotar(lineaUnidad_);
        unidadAbierta_ = !e.bandera;  // a "Topics:" on the header's own line opens its rows
        lineaUnidad_ = numero_;
        filasPerdidas_ = false;
        return;
    }
    if (!unidadAbierta_) return;
    if (e.bandera) {
        unidadAbierta_ = false;
        return;
    }
    if (e.COD_T != "k") filasPerdidas_ = true;
}

void ObservadorAvisos::VerEtiqueta(std::string_view l) {
    const std::string_view etiqueta = EtiquetaFinal(l);
    if (etiqueta.empty()) return;
    if (sinNivel_.cuantas == 0) primeraEtiqueta_ = std::string(etiqueta);
    sinNivel_.Anotar(numero_);
}

// The start of a line that does not begin with a printable byte: indentation, or a page break in
// front of what a rule would take. False for a line of nothing but blanks and page breaks.
bool ObservadorAvisos::VerInicio(std::string_view l) {
    std::size_t p = 0;
    while (p < l.size() && l[p] == '\f') ++p;
    const std::size_t texto = l.find_first_not_of(" \t\r", p);
    if (texto == std::string_view::npos) return false;
    if (texto > p && EsBlanco(l[p])) ++sangradas_;
    if (p > 0 && TomariaLaRegla(l.substr(texto))) saltosDePagina_.Anotar(numero_);
    return true;
}

// A line that continues the element before it, by the rule that --join-wrapped joins with: the
// continuation and any level tag on it are lost to the element. Each element counts once, at its
// own line. The element is the line before, or, when that line continued one, the text joined so
// far; it is looked at only for the rare line that may continue one.
void ObservadorAvisos::VerPartidas(std::string_view l, std::string_view anterior) {
    const bool unido = unido_;
    unido_ = false;
    // An element's own line never continues another; nor does a line after one that is no element.
    if (EsElemento(l) || (!unido && !EsElemento(anterior)) || !PuedeContinuar(l)) return;
    if (unido) {
        if (!ContinuaElemento(textoUnido_, unidoEsResultado_, l)) return;
    } else {
        const std::string_view texto = TextoDeLinea(anterior);
        const bool resultado = EsResultadoNumerado(anterior);
        if (!ContinuaElemento(texto, resultado, l)) return;
        partidas_.Anotar(numero_ - 1);
        textoUnido_.assign(texto);
        unidoEsResultado_ = resultado;
    }
    AgregarContinuacion(textoUnido_, l);
    unido_ = true;
}

void ObservadorAvisos::Ver(std::string_view l, std::string_view anterior, const EstadoParser& e) {
    ++numero_;
    VerUnidad(l, e);
    VerPartidas(l, anterior);
    if (e.nivelHeredado) VerEtiqueta(l);
    // Most lines begin with a letter, a digit, "[" or a bullet.
    if ((l.empty() || static_cast<unsigned char>(l[0]) <= ' ') && !VerInicio(l)) {
        ++vacias_;
        return;
    }
    VerFinal(l);
}

Avisos ObservadorAvisos::Resultado(bool hayFilas, bool textoEnLineas) const {
    Avisos avisos;
    auto avisar = [&](const std::string& texto, bool preparar) {
        avisos.lineas.push_back(std::string(kPrefijo) + texto);
        avisos.aconsejarPreparar = avisos.aconsejarPreparar || preparar;
    };
    if (saltosDePagina_.cuantas > 0) {
        avisar(Contar(saltosDePagina_.cuantas, "line begins", "lines begin") +
                   " with a form feed (a page break) that hides a unit header, bullet or outcome " +
                   saltosDePagina_.Texto(),
               true);
    }
    const std::size_t noVacias = numero_ - vacias_;
    if (sangradas_ * 2 > noVacias) {
        avisar(
            "most lines begin with blanks or tabs, so the unit headers, bullet topics and "
            "numbered outcomes among them are not recognised",
            true);
    }
    if (relleno_.cuantas > 0) {
        avisar(Contar(relleno_.cuantas, "line pads its", "lines pad their") +
                   " margin number with blanks, which stay in unit names and descriptions " +
                   relleno_.Texto(),
               true);
    }
    // Text that is not Windows-1252 has lines of another shape; that warning says enough.
    if (partidas_.cuantas > 0) {
        avisar(Contar(partidas_.cuantas, "element continues", "elements continue") +
                   " on the next line, which then gives a row of its own or none " +
                   partidas_.Texto(),
               true);
        avisos.opciones.push_back("--join-wrapped");
    }
    if (sinNumero_ * 2 > noVacias && textoEnLineas) {
        avisar("most lines (" + std::to_string(sinNumero_) + " of " + std::to_string(noVacias) +
                   ") do not end with a margin number; each line should, as the rules cut it "
                   "off: unit names lose their last word",
               false);
    }
    Lineas sinTopicos = unidadesSinTopicos_;
    if (unidadAbierta_ && filasPerdidas_) sinTopicos.Anotar(lineaUnidad_);
    if (sinTopicos.cuantas > 0 && hayFilas) {
        avisar(Contar(sinTopicos.cuantas, "line is taken for a unit header",
                      "lines are taken for unit headers") +
                   " (a '/' in the first 4 bytes): rows lost until 'Topics:' " + sinTopicos.Texto(),
               false);
    }
    if (sinNivel_.cuantas > 0) {
        avisar(Contar(sinNivel_.cuantas, "outcome has", "outcomes have") +
                   " an unknown level tag such as " + primeraEtiqueta_ + " " + sinNivel_.Texto() +
                   ": the level carried over",
               false);
    }
    if (!hayFilas) {
        avisar(
            "no unit gave rows, so the table holds its header line alone; a unit starts with a "
            "line such as 'SE/Design 10' and its rows at a 'Topics:' line",
            false);
    }
    return avisos;
}

std::string LineaConsejo(const Avisos& avisos, std::string_view documento) {
    if (!avisos.aconsejarPreparar) return {};
    std::string opciones;
    for (const std::string& opcion : avisos.opciones) opciones += opcion + " ";
    return std::string(kPrefijo) + "to fix this, run 'ovrgen --prepare " + opciones +
           std::string(documento) + " > prepared.txt', then 'ovrgen prepared.txt'";
}

std::string LineaCopias(std::size_t copias, std::size_t filasPropias) {
    // copias > 10 * filasPropias, without the product that could overflow.
    if (copias == 0 || filasPropias > (copias - 1) / 10) return {};
    return std::string(kPrefijo) + "the outcomes of the area PL were copied to its earlier units " +
           std::to_string(copias) + " times, more than ten times the document's own " +
           std::to_string(filasPropias) + " rows";
}

}  // namespace ovrgen
