#include "lineas_partidas.h"

#include <algorithm>

#include "utilidades_texto.h"

namespace ovrgen {

namespace {

constexpr std::string_view kFinDeLinea = "\r\n";

// `cola` once `texto` is appended to the text it ends.
void AgregarACola(char (&cola)[Elemento::kCola], std::string_view texto) {
    const std::size_t n = std::min(texto.size(), Elemento::kCola);
    std::copy(cola + n, cola + Elemento::kCola, cola);
    std::copy(texto.end() - static_cast<std::ptrdiff_t>(n), texto.end(), cola + Elemento::kCola - n);
}

// The words that leave a sentence unfinished when a line ends with them: no topic or outcome
// ends with one, so the text goes on on a later line.
constexpr std::string_view kPalabrasInconclusas[] = {
    "and",  "or",   "of", "the", "a",    "an",    "in",   "on",      "for",  "to",   "as",
    "with", "from", "by", "at",  "into", "under", "over", "between", "such", "e.g.", "i.e.",
};

// The most digits of a list number: an outcome's number is never above 999.
constexpr std::size_t kCifrasDeNumeroDeLista = 3;

bool EsLetra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool Contiene(std::string_view texto, std::string_view literal) {
    return Buscar(texto, literal) != std::string_view::npos;
}

}  // namespace

// Whether `texto`, cut from `linea`, leaves an `abre` open: the last of `abre` and `cierra` in it
// decides, and `antes`, what the text before it left, holds when neither occurs. The huella of
// `linea` tells at once that it holds neither, as most lines do: with every text read from its
// end instead, a whole run on 2 MB generated documents takes 389.4 against 335.3 million
// instructions on the guideline mix and 502.9 against 452.5 million on the outcome-heavy mix
// (callgrind, at d06e23d), 16 % and 11 % more.
bool SigueAbierto(const Linea& linea, std::string_view texto, char abre, char cierra, bool antes) {
    if (!linea.Tiene(abre) && !linea.Tiene(cierra)) return antes;
    for (std::size_t k = texto.size(); k > 0; --k) {
        if (texto[k - 1] == cierra) return false;
        if (texto[k - 1] == abre) return true;
    }
    return antes;
}

// The byte before the last "(" of `texto`, a blank when it begins `texto`; `antes` when `texto`
// holds none.
char AntesDelParentesis(std::string_view texto, char antes) {
    const std::size_t p = texto.rfind('(');
    if (p == std::string_view::npos) return antes;
    return p > 0 ? texto[p - 1] : ' ';
}

Elemento ElementoDe(const Linea& linea) {
    const std::string_view texto = linea.Texto();
    Elemento e{linea.comienzo == Comienzo::Resultado, linea.Final(),
               SigueAbierto(linea, texto, '[', ']', false),
               SigueAbierto(linea, texto, '(', ')', false)};
    if (linea.Tiene('(')) e.antesDelParentesis = AntesDelParentesis(texto, '\0');
    e.soloVineta = texto == "\x95";
    AgregarACola(e.cola, texto);
    return e;
}

bool Terminado(const Elemento& e) {
    if (e.final != '.') return false;
    const std::string_view cola(e.cola + Elemento::kCola - 4, 4);
    return cola != "e.g." && cola != "i.e.";
}

bool Inconcluso(const Elemento& e) {
    // Inside an open "[" the comma is a level tag's, «[Application,», whose other half case 3
    // looks for: a running header between them is no part of it.
    if (e.corcheteAbierto) return false;
    if (e.final == '-' || e.final == ',') return true;
    std::string_view cola(e.cola, Elemento::kCola);
    const std::size_t blanco = cola.rfind(' ');
    if (blanco == std::string_view::npos) return false;
    cola.remove_prefix(blanco + 1);
    return std::find(std::begin(kPalabrasInconclusas), std::end(kPalabrasInconclusas), cola) !=
           std::end(kPalabrasInconclusas);
}

bool Cerrado(const Elemento& e) {
    if (e.final == ']') return true;
    // A ")" with no "(" before it numbers a list inside the element, «1) records, 2)», and ends
    // nothing.
    if (e.final != ')' || e.antesDelParentesis == '\0') return false;
    const char c = e.antesDelParentesis;
    const bool formula = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || EsDigito(c);
    return !formula;
}

// Text that may go on from a line before: not a heading (it would end in ':'), not a number alone.
bool EsTextoSuelto(std::string_view texto) {
    if (texto.empty() || texto.back() == ':') return false;
    for (const char c : texto)
        if (!EsDigito(c)) return true;
    return false;
}

// Case 4's line: a capital, a digit or another byte opens it, and it is no unit header, no
// heading such as «Learning Outcomes:» and no number alone (a line or page number).
bool PuedeSeguirConMayuscula(const Linea& linea) {
    if (linea.comienzo != Comienzo::Otro || linea.unidad) return false;
    return EsTextoSuelto(linea.Texto());
}

bool EsEtiquetaSola(const Linea& linea) {
    const std::string_view texto = linea.Texto();
    if (texto == "\x95" || texto == "o") return true;
    std::size_t cifras = 0;
    while (cifras < texto.size() && EsDigito(texto[cifras])) ++cifras;
    return cifras > 0 && cifras <= kCifrasDeNumeroDeLista && cifras + 1 == texto.size() &&
           texto.back() == '.';
}

bool EtiquetaPasaDeLargo(const Linea& linea) {
    for (const char c : linea.Texto())
        if (!EsDigito(c)) return false;
    return true;
}

bool EsTextoDeEtiqueta(const Linea& linea) {
    if (linea.EsElemento() || linea.unidad || EsEtiquetaSola(linea)) return false;
    if (linea.comienzo == Comienzo::Topicos || linea.comienzo == Comienzo::Vacia ||
        linea.comienzo == Comienzo::Blanco)
        return false;
    if ((linea.comienzo == Comienzo::Corchete || linea.comienzo == Comienzo::Parentesis) &&
        (Contiene(linea.texto, "Core-Tier") || Contiene(linea.texto, "Elective") ||
         Contiene(linea.texto, "hours")))
        return false;
    return EsTextoSuelto(linea.Texto());
}

// Case 5's layout: the line stands indented past the element's bullet or number.
bool SangradaBajoElemento(const Elemento& e, const Linea& linea, const Disposicion& d) {
    constexpr std::size_t kSin = static_cast<std::size_t>(-1);
    if (e.sangria == kSin || d.sangria == kSin || d.sangria <= e.sangria + 1) return false;
    if (e.final == ']' || linea.EsElemento() || linea.unidad) return false;
    if (linea.comienzo == Comienzo::Topicos || linea.comienzo == Comienzo::Vacia) return false;
    if ((linea.comienzo == Comienzo::Corchete || linea.comienzo == Comienzo::Parentesis) &&
        (Contiene(linea.texto, "Core-Tier") || Contiene(linea.texto, "Elective")))
        return false;
    return EsTextoSuelto(linea.Texto());
}

bool ContinuaElemento(const Elemento& e, const Linea& linea, bool directa,
                      const Disposicion& disposicion) {
    const bool cerrado = Cerrado(e);
    // 1. The sentence goes on: a small letter, and the element has not come to its end.
    if (linea.comienzo == Comienzo::Minuscula && !cerrado && !Terminado(e)) return true;
    // 2. An outcome's level tag on the next line; a tier marker or an hour annotation that
    // follows an outcome is a line of its own.
    // A remark in parentheses may stand before the tag, «(naïve)» then «[Evaluation]».
    const bool abre = linea.comienzo == Comienzo::Corchete ||
                      (linea.comienzo == Comienzo::Parentesis && !cerrado);
    if (abre && e.resultado && e.final != ']' && !Contiene(linea.texto, "Core-Tier") &&
        !Contiene(linea.texto, "Elective"))
        return true;
    // A line that opens an element of its own is never swallowed (3, 4 and 6; 5 refuses it
    // too): it would lose its row.
    if (linea.EsElemento()) return false;
    // 3. A bracket left open on the element's line closes on this one.
    if ((e.corcheteAbierto && linea.Tiene(']')) || (e.parentesisAbierto && linea.Tiene(')')))
        return true;
    // 4. The sentence goes on with a capital or a digit, on the next line, the next page, or
    // past empty lines where the element stops in the middle of its sentence.
    if (!cerrado && !Terminado(e) && PuedeSeguirConMayuscula(linea)) {
        const char f = linea.Final();
        if (directa || Inconcluso(e) ||
            (disposicion.trasSalto && !disposicion.repetida && (f == '.' || f == ']' || f == ')')) ||
            (e.resultado && e.final != ']' && f == ']' && linea.Tiene('[')))
            return true;
    }
    // 5. Indented below the element, where the layout is known.
    if ((directa || disposicion.trasSalto) && SangradaBajoElemento(e, linea, disposicion))
        return true;
    // 6. A bullet alone takes the text that a page break or the PDF-to-text tool put apart (a
    // small letter joins it by 1).
    return e.soloVineta && PuedeSeguirConMayuscula(linea);
}

Elemento Continuar(const Elemento& e, const Linea& linea) {
    const std::string_view texto = linea.Texto();
    Elemento unido = e;
    unido.soloVineta = false;
    // The element's text, a blank unless it ends with "-", then the line's text.
    if (!texto.empty())
        unido.final = texto.back();
    else if (e.final != '-')
        unido.final = ' ';
    if (linea.Tiene('(')) {
        // A "(" that begins the line's text follows the blank put before it, or the hyphen.
        const std::size_t p = texto.rfind('(');
        if (p != std::string_view::npos)
            unido.antesDelParentesis = p > 0 ? texto[p - 1] : (e.final == '-' ? '-' : ' ');
    }
    // The joined text: the element's, a blank unless it ends with "-" (or the hyphen of a tag cut
    // in two goes, which no "e.g." can follow), then the line's.
    if (e.final != '-') AgregarACola(unido.cola, " ");
    AgregarACola(unido.cola, texto);
    unido.corcheteAbierto = SigueAbierto(linea, texto, '[', ']', e.corcheteAbierto);
    unido.parentesisAbierto = SigueAbierto(linea, texto, '(', ')', e.parentesisAbierto);
    return unido;
}

// Whether `texto` ends with a letter and a hyphen inside a "[" that is still open: half of a
// level tag cut by a hyphen, «[Applica-».
bool EtiquetaConGuion(std::string_view texto) {
    const std::size_t n = texto.size();
    if (n < 2 || texto[n - 1] != '-' || !EsLetra(texto[n - 2])) return false;
    const std::size_t abre = texto.rfind('[');
    return abre != std::string_view::npos && texto.find(']', abre) == std::string_view::npos;
}

void AgregarContinuacion(std::string& textoElemento, const Linea& linea) {
    const bool minuscula =
        linea.comienzo == Comienzo::Minuscula || linea.comienzo == Comienzo::SubTema;
    if (minuscula && EtiquetaConGuion(textoElemento))
        textoElemento.pop_back();
    else if (textoElemento.empty() || textoElemento.back() != '-')
        textoElemento += ' ';
    textoElemento += linea.Texto();
}

bool ElementosPartidos::Continua(const Linea& linea, const Disposicion& disposicion) {
    ++numero_;
    // An element's own line never continues another: it opens the next element.
    if (linea.EsElemento()) {
        hayElemento_ = true;
        continuaciones_ = 0;
        vacias_ = 0;
        lineaElemento_ = numero_;
        elemento_ = ElementoDe(linea);
        elemento_.sangria = disposicion.sangria;
        return false;
    }
    if (hayElemento_ && EsVacia(linea)) {
        ++vacias_;
        return false;
    }
    const bool directa = vacias_ == 0;
    vacias_ = 0;
    if (hayElemento_ && ContinuaElemento(elemento_, linea, directa, disposicion)) {
        elemento_ = Continuar(elemento_, linea);
        ++continuaciones_;
        return true;
    }
    hayElemento_ = false;
    continuaciones_ = 0;
    return false;
}

std::string UnirLineasPartidas(std::string_view texto,
                               const std::vector<Disposicion>* disposiciones) {
    std::string salida;
    salida.reserve(texto.size());  // the joined text is about as long
    ElementosPartidos partidos;
    // The element that the next line may continue: its line starts at `inicio` of `salida`, and
    // its text (joined so far) takes the first `largoTexto` bytes there. Once a line is joined to
    // it, `salida` ends with that text, and its margin number and the line ends of its lines wait
    // until the element ends, so that a long chain of continuations costs no more than its bytes.
    // The empty lines after an element wait too, as they may come before a continuation.
    std::size_t inicio = 0;
    std::size_t largoTexto = 0;
    std::string_view numero;       // the margin number that the joined line ends in
    std::size_t finesDeLinea = 0;  // line ends of the element's line and its continuations
    std::size_t vacias = 0;        // empty lines waiting after the element
    const auto cerrar = [&] {
        if (!numero.empty()) {
            salida += ' ';
            salida += numero;
        }
        for (std::size_t k = 0; k < finesDeLinea; ++k) salida += kFinDeLinea;
    };
    const auto soltarVacias = [&] {
        for (; vacias > 0; --vacias) salida += kFinDeLinea;
    };
    std::size_t numeroLinea = 0;
    for (std::size_t desde = 0; desde < texto.size(); ++numeroLinea) {
        std::size_t fin = texto.find(kFinDeLinea, desde);
        const bool conFin = fin != std::string_view::npos;
        if (!conFin) fin = texto.size();
        const Linea linea = LeerLinea(texto.substr(desde, fin - desde));
        desde = conFin ? fin + kFinDeLinea.size() : fin;
        const Disposicion disposicion =
            disposiciones != nullptr && numeroLinea < disposiciones->size()
                ? (*disposiciones)[numeroLinea]
                : Disposicion{};

        const bool unido = partidos.Continuaciones() > 0;
        if (partidos.Continua(linea, disposicion)) {
            // The element's line loses its margin number and line end, written again when the
            // element ends; its text goes on with this line's, and the empty lines between them
            // stay empty.
            salida.resize(inicio + largoTexto);
            AgregarContinuacion(salida, linea);
            largoTexto = salida.size() - inicio;
            if (linea.fin.TieneMargen()) numero = linea.Margen();
            finesDeLinea += vacias + (conFin ? 1 : 0);
            vacias = 0;
            continue;
        }
        if (EsVacia(linea) && conFin && partidos.HayElemento()) {
            ++vacias;
            continue;
        }
        if (unido) cerrar();
        soltarVacias();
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
    soltarVacias();
    return salida;
}

}  // namespace ovrgen
