#include "lineas_partidas.h"

#include "utilidades_texto.h"

namespace ovrgen {

namespace {

constexpr std::string_view kFinDeLinea = "\r\n";

bool Contiene(std::string_view texto, std::string_view literal) {
    return Buscar(texto, literal) != std::string_view::npos;
}

}  // namespace

// Whether `texto`, cut from `linea`, leaves an `abre` open: the last of `abre` and `cierra` in it
// decides, and `antes`, what the text before it left, holds when neither occurs. The huella of
// `linea` tells at once that it holds neither, as most lines do: with every text read from its
// end instead, a whole run on 2 MB generated documents takes 127.4 against 109.2 million
// instructions on the guideline mix and 149.4 against 132.3 million on the outcome-heavy mix
// (callgrind), 17 % and 13 % more.
bool SigueAbierto(const Linea& linea, std::string_view texto, char abre, char cierra, bool antes) {
    if (!linea.Tiene(abre) && !linea.Tiene(cierra)) return antes;
    for (std::size_t k = texto.size(); k > 0; --k) {
        if (texto[k - 1] == cierra) return false;
        if (texto[k - 1] == abre) return true;
    }
    return antes;
}

Elemento ElementoDe(const Linea& linea) {
    const std::string_view texto = linea.Texto();
    return {linea.comienzo == Comienzo::Resultado, linea.Final(),
            SigueAbierto(linea, texto, '[', ']', false),
            SigueAbierto(linea, texto, '(', ')', false)};
}

bool ContinuaElemento(const Elemento& e, const Linea& linea) {
    const bool cerrado = e.final == ']' || e.final == ')';
    // 1. The sentence goes on: a small letter, and the element has not come to its end.
    if (linea.comienzo == Comienzo::Minuscula && !cerrado && e.final != '.') return true;
    // 2. An outcome's level tag on the next line; a tier marker or an hour annotation that
    // follows an outcome is a line of its own.
    const bool abre =
        linea.comienzo == Comienzo::Corchete || linea.comienzo == Comienzo::Parentesis;
    if (abre && e.resultado && !cerrado && !Contiene(linea.texto, "Core-Tier") &&
        !Contiene(linea.texto, "Elective"))
        return true;
    // 3. A bracket left open on the element's line closes on this one. A line that opens an
    // element of its own is never swallowed: it would lose its row.
    if (linea.EsElemento()) return false;
    return (e.corcheteAbierto && linea.Tiene(']')) || (e.parentesisAbierto && linea.Tiene(')'));
}

Elemento Continuar(const Elemento& e, const Linea& linea) {
    const std::string_view texto = linea.Texto();
    Elemento unido = e;
    // The element's text, a blank unless it ends with "-", then the line's text.
    if (!texto.empty())
        unido.final = texto.back();
    else if (e.final != '-')
        unido.final = ' ';
    unido.corcheteAbierto = SigueAbierto(linea, texto, '[', ']', e.corcheteAbierto);
    unido.parentesisAbierto = SigueAbierto(linea, texto, '(', ')', e.parentesisAbierto);
    return unido;
}

void AgregarContinuacion(std::string& textoElemento, const Linea& linea) {
    if (textoElemento.empty() || textoElemento.back() != '-') textoElemento += ' ';
    textoElemento += linea.Texto();
}

bool ElementosPartidos::Continua(const Linea& linea) {
    // An element's own line never continues another: it opens the next element.
    if (linea.EsElemento()) {
        hayElemento_ = true;
        continuaciones_ = 0;
        elemento_ = ElementoDe(linea);
        return false;
    }
    if (hayElemento_ && ContinuaElemento(elemento_, linea)) {
        elemento_ = Continuar(elemento_, linea);
        ++continuaciones_;
        return true;
    }
    hayElemento_ = false;
    continuaciones_ = 0;
    return false;
}

std::string UnirLineasPartidas(std::string_view texto) {
    std::string salida;
    ElementosPartidos partidos;
    // The element that the next line may continue: its line starts at `inicio` of `salida`, and
    // its text (joined so far) takes the first `largoTexto` bytes there. Once a line is joined to
    // it, `salida` ends with that text, and its margin number and the line ends of its lines wait
    // until the element ends, so that a long chain of continuations costs no more than its bytes.
    std::size_t inicio = 0;
    std::size_t largoTexto = 0;
    std::string_view numero;       // the margin number that the joined line ends in
    std::size_t finesDeLinea = 0;  // line ends of the element's line and its continuations
    const auto cerrar = [&] {
        if (!numero.empty()) {
            salida += ' ';
            salida += numero;
        }
        for (std::size_t k = 0; k < finesDeLinea; ++k) salida += kFinDeLinea;
    };
    for (std::size_t desde = 0; desde < texto.size();) {
        std::size_t fin = texto.find(kFinDeLinea, desde);
        const bool conFin = fin != std::string_view::npos;
        if (!conFin) fin = texto.size();
        const Linea linea = LeerLinea(texto.substr(desde, fin - desde));
        desde = conFin ? fin + kFinDeLinea.size() : fin;

        const bool unido = partidos.Continuaciones() > 0;
        if (partidos.Continua(linea)) {
            // The element's line loses its margin number and line end, written again when the
            // element ends; its text goes on with this line's.
            salida.resize(inicio + largoTexto);
            AgregarContinuacion(salida, linea);
            largoTexto = salida.size() - inicio;
            if (linea.fin.TieneMargen()) numero = linea.Margen();
            if (conFin) ++finesDeLinea;
            continue;
        }
        if (unido) cerrar();
        if (linea.EsElemento()) {
            inicio = salida.size();
            largoTexto = linea.fin.finTexto;
            numero = linea.Margen();
            finesDeLinea = conFin ? 1 : 0;
        }
        salida += linea.texto;
        if (conFin) salida += kFinDeLinea;
    }
    if (partidos.Continuaciones() > 0) cerrar();
    return salida;
}

}  // namespace ovrgen
