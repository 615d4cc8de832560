#include "lineas_partidas.h"

#include <cstddef>

#include "utilidades_texto.h"

namespace ovrgen {

namespace {

constexpr std::string_view kFinDeLinea = "\r\n";

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

bool EsMinusculaAscii(char c) { return c >= 'a' && c <= 'z'; }

bool Contiene(std::string_view texto, std::string_view literal) {
    return texto.find(literal) != std::string_view::npos;
}

// The line without the blanks and tabs at its end.
std::string_view SinBlancosFinales(std::string_view linea) {
    std::size_t fin = linea.size();
    while (fin > 0 && EsBlanco(linea[fin - 1])) --fin;
    return linea.substr(0, fin);
}

// Whether the last `abre` of `texto` has no `cierra` after it: read from the end, an `abre` comes
// before any `cierra`.
bool SigueAbierto(std::string_view texto, char abre, char cierra) {
    if (texto.find(abre) == std::string_view::npos) return false;  // most texts have none
    for (std::size_t k = texto.size(); k > 0; --k) {
        if (texto[k - 1] == cierra) return false;
        if (texto[k - 1] == abre) return true;
    }
    return false;
}

bool TerminaEn(std::string_view texto, char c) { return !texto.empty() && texto.back() == c; }

}  // namespace

std::string_view NumeroDeMargen(std::string_view linea) {
    const std::string_view recortada = SinBlancosFinales(linea);
    std::size_t inicio = recortada.size();
    while (inicio > 0 && EsDigito(recortada[inicio - 1])) --inicio;
    if (inicio == recortada.size() || inicio == 0 || !EsBlanco(recortada[inicio - 1])) return {};
    return recortada.substr(inicio);
}

std::string_view TextoDeLinea(std::string_view linea) {
    const std::string_view recortada = SinBlancosFinales(linea);
    const std::string_view numero = NumeroDeMargen(recortada);
    return SinBlancosFinales(recortada.substr(0, recortada.size() - numero.size()));
}

bool PuedeContinuar(std::string_view linea) {
    if (linea.empty()) return false;
    const char primero = linea[0];
    if (EsMinusculaAscii(primero) && linea.substr(0, 2) != "o ") return true;     // 1
    if (primero == '[' || primero == '(') return true;                            // 2
    return !EsElemento(linea) && (Contiene(linea, "]") || Contiene(linea, ")"));  // 3
}

bool ContinuaElemento(std::string_view textoElemento, bool elementoEsResultado,
                      std::string_view linea) {
    if (linea.empty()) return false;
    const char primero = linea[0];
    const bool cerrado = TerminaEn(textoElemento, ']') || TerminaEn(textoElemento, ')');
    // 1. The sentence goes on: a small letter, and the element has not come to its end.
    if (EsMinusculaAscii(primero) && linea.substr(0, 2) != "o " && !cerrado &&
        !TerminaEn(textoElemento, '.'))
        return true;
    // 2. An outcome's level tag on the next line; a tier marker or an hour annotation that
    // follows an outcome is a line of its own.
    if (elementoEsResultado && !cerrado && (primero == '[' || primero == '(') &&
        !Contiene(linea, "Core-Tier") && !Contiene(linea, "Elective"))
        return true;
    // 3. A bracket left open on the element's line closes on this one. A line that opens an
    // element of its own is never swallowed: it would lose its row.
    if (EsElemento(linea)) return false;
    if (Contiene(linea, "]") && SigueAbierto(textoElemento, '[', ']')) return true;
    return Contiene(linea, ")") && SigueAbierto(textoElemento, '(', ')');
}

void AgregarContinuacion(std::string& textoElemento, std::string_view linea) {
    if (!TerminaEn(textoElemento, '-')) textoElemento += ' ';
    textoElemento += TextoDeLinea(linea);
}

std::string UnirLineasPartidas(std::string_view texto) {
    std::string salida;
    salida.reserve(texto.size());
    // The element that the next line may continue: its line starts at `inicio` of `salida`, and
    // its text (joined so far) takes the first `largoTexto` bytes there. Once a line is joined to
    // it, `salida` ends with that text, and its margin number and the line ends of its lines wait
    // until the element ends, so that a long chain of continuations costs no more than its bytes.
    bool hayElemento = false;
    bool esResultado = false;
    bool unido = false;
    std::size_t inicio = 0;
    std::size_t largoTexto = 0;
    std::string_view numero;       // the margin number that the joined line ends in
    std::size_t finesDeLinea = 0;  // line ends of the element's line and its continuations
    const auto cerrar = [&] {
        if (!unido) return;
        if (!numero.empty()) {
            salida += ' ';
            salida += numero;
        }
        for (std::size_t k = 0; k < finesDeLinea; ++k) salida += kFinDeLinea;
        unido = false;
    };
    for (std::size_t desde = 0; desde < texto.size();) {
        std::size_t fin = texto.find(kFinDeLinea, desde);
        const bool conFin = fin != std::string_view::npos;
        if (!conFin) fin = texto.size();
        const std::string_view linea = texto.substr(desde, fin - desde);
        desde = conFin ? fin + kFinDeLinea.size() : fin;

        const std::string_view textoElemento = std::string_view(salida).substr(inicio, largoTexto);
        if (hayElemento && ContinuaElemento(textoElemento, esResultado, linea)) {
            // The element's line loses its margin number and line end, written again when the
            // element ends; its text goes on with this line's.
            salida.resize(inicio + largoTexto);
            AgregarContinuacion(salida, linea);
            largoTexto = salida.size() - inicio;
            if (!NumeroDeMargen(linea).empty()) numero = NumeroDeMargen(linea);
            if (conFin) ++finesDeLinea;
            unido = true;
            continue;
        }
        cerrar();
        hayElemento = EsElemento(linea);
        if (hayElemento) {
            esResultado = EsResultadoNumerado(linea);
            inicio = salida.size();
            largoTexto = TextoDeLinea(linea).size();
            numero = NumeroDeMargen(linea);
            finesDeLinea = conFin ? 1 : 0;
        }
        salida += linea;
        if (conFin) salida += kFinDeLinea;
    }
    cerrar();
    return salida;
}

}  // namespace ovrgen
