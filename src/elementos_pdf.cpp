#include "elementos_pdf.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "lista_lineas.h"
#include "utf8.h"
#include "utilidades_texto.h"

namespace ovrgen {

namespace {

using std::string_view;

enum class Marca { Ninguna, Vineta, Numero, Seccion };

// How a line begins: the list marker or section number it starts with, if any, and where its text
// stands.
struct Inicio {
    Marca marca = Marca::Ninguna;
    double izquierdaMarca = 0;
    double izquierdaTexto = 0;
    // The list number touches its text («10.Evaluate»: a label too narrow for two digits), so the
    // text's indentation is not known: the item's lines then go on anywhere right of its number.
    std::size_t pegada = 0;  // the number's bytes, when it touches its text
};

bool EsMinuscula(char c) { return c >= 'a' && c <= 'z'; }
bool EsLetra(char c) { return EsMinuscula(c) || (c >= 'A' && c <= 'Z'); }

// «12.» or «3)»: a list's number.
bool EsNumeroDeLista(string_view w) {
    if (w.size() < 2 || w.size() > 4 || (w.back() != '.' && w.back() != ')')) return false;
    w.remove_suffix(1);
    return std::all_of(w.begin(), w.end(), EsDigito);
}

// The bytes of a list's number that touches its text («10.Evaluate»), or 0.
std::size_t NumeroPegado(string_view w) {
    const std::size_t cifras = w.find_first_not_of("0123456789");
    if (cifras == 0 || cifras > 3 || cifras + 1 >= w.size()) return 0;
    if (w[cifras] != '.' && w[cifras] != ')') return 0;
    const char tras = w[cifras + 1];
    const bool texto = EsLetra(tras) || static_cast<unsigned char>(tras) >= 0x80 || tras == '"';
    return texto ? cifras + 1 : 0;
}

// «1», «1.1», «2.3.1»: a section's number, without a final point.
bool EsNumeroDeSeccion(string_view w) {
    if (w.empty() || !EsDigito(w.front()) || !EsDigito(w.back())) return false;
    for (std::size_t k = 0; k < w.size(); ++k)
        if (!EsDigito(w[k]) && !(w[k] == '.' && EsDigito(w[k + 1]))) return false;
    return true;
}

// One character that is no letter and no digit (but the sub-item's «o»), and no punctuation that
// begins a text: a bullet of any font, a dash, a private-use glyph of a symbol font, a bitmap
// font's U+0088.
bool EsVineta(string_view w) {
    std::size_t pos = 0;
    const std::int32_t codigo = LeerUtf8(w, pos);
    if (codigo < 0 || pos != w.size()) return false;
    if (codigo == 'o' || codigo == '-' || codigo == '*') return true;
    if (codigo < 0x80) return false;
    const std::u32string_view noVinetas = U"\u00AB\u00BB\u201C\u201D\u2018\u2019\u00BF\u00A1";
    return noVinetas.find(static_cast<char32_t>(codigo)) == std::u32string_view::npos;
}

bool OtroTamano(double a, double b) { return a > kOtroTamano * b || b > kOtroTamano * a; }

// Whether `linea` is set larger than the body text: a heading.
bool Encabezado(const LineaPdf& linea, const BordesTexto& bordes) {
    return bordes.alto > 0 && linea.Alto() > kOtroTamano * bordes.alto;
}

Inicio InicioDe(const LineaPdf& linea, const BordesTexto& bordes) {
    Inicio inicio;
    inicio.izquierdaMarca = inicio.izquierdaTexto = linea.Izquierda();
    const std::vector<PalabraPdf>& p = linea.palabras;
    const string_view primera = p[0].texto;
    if (p.size() < 2) {
        if ((inicio.pegada = NumeroPegado(primera)) > 0) inicio.marca = Marca::Numero;
        return inicio;
    }
    if (EsNumeroDeLista(primera)) inicio.marca = Marca::Numero;
    if (EsVineta(primera)) inicio.marca = Marca::Vineta;
    const bool apartado = p[1].izquierda - p[0].derecha >= kHuecoSeccion * linea.Alto();
    if (EsNumeroDeSeccion(primera) &&
        (Encabezado(linea, bordes) || apartado || EsCabeceraDeUnidad(p[1].texto)))
        inicio.marca = Marca::Seccion;
    if (inicio.marca != Marca::Ninguna) inicio.izquierdaTexto = p[1].izquierda;
    if (inicio.marca == Marca::Ninguna && (inicio.pegada = NumeroPegado(primera)) > 0)
        inicio.marca = Marca::Numero;
    return inicio;
}

// An element as it is being read.
struct Abierto {
    ElementoPdf elemento;
    Inicio inicio;
    std::size_t lineas = 0;
};

// Whether the last word of `antes` is a word broken by the line's end: a hyphen after something.
bool Partida(const LineaPdf& antes) {
    const string_view w = antes.palabras.back().texto;
    return w.size() >= 2 && w.back() == '-' && w[w.size() - 2] != '-';
}

// Whether the first word of `linea` would have fitted at the end of `antes`: then the line before
// ended by choice (a paragraph's or an item's end), not because the page was full.
bool TerminoPorEleccion(const LineaPdf& antes, const LineaPdf& linea, const BordesTexto& bordes) {
    const PalabraPdf& primera = linea.palabras.front();
    const double ancho = primera.derecha - primera.izquierda;
    return antes.Derecha() + (kBlanco + kHolgura) * linea.Alto() + ancho <= bordes.derecha;
}

// Whether `linea` stands where a line of `abierto` goes on, after `antes`: an item's lines at its
// text's indentation; a paragraph's at the indentation of the line before, or back at the text
// block's edge after an indented first line.
bool MismaSangria(const Abierto& abierto, const LineaPdf& antes, const LineaPdf& linea,
                  const BordesTexto& bordes) {
    const double tolerancia = kSangria * linea.Alto();
    const double izquierda = linea.Izquierda();
    if (abierto.inicio.pegada > 0) return izquierda > abierto.inicio.izquierdaMarca + tolerancia;
    if (abierto.inicio.marca != Marca::Ninguna)
        return std::abs(izquierda - abierto.inicio.izquierdaTexto) <= tolerancia;
    if (std::abs(izquierda - antes.Izquierda()) <= tolerancia) return true;
    return abierto.lineas == 1 && izquierda < antes.Izquierda() &&
           std::abs(izquierda - bordes.izquierda) <= tolerancia;
}

// Whether the margin numbers the document's elements rather than its lines: one number more on
// the next numbered line, with lines between that have none, for at least a third of the steps
// between numbered lines (and twice). Numbers of every line, or of every fifth, never step so.
bool NumeraElementos(const std::vector<LineaPdf>& lineas) {
    std::size_t pasos = 0;
    std::size_t deElemento = 0;
    std::size_t anterior = lineas.size();  // the last numbered line
    for (std::size_t k = 0; k < lineas.size(); ++k) {
        if (lineas[k].numeroDeMargen < 0) continue;
        if (anterior < lineas.size()) {
            const long paso = lineas[k].numeroDeMargen - lineas[anterior].numeroDeMargen;
            if (paso > 0) ++pasos;
            if (paso == 1 && k - anterior > 1) ++deElemento;
        }
        anterior = k;
    }
    return deElemento >= 2 && 3 * deElemento >= pasos;
}

// Whether `linea` goes on with the element `abierto`, whose last line is `antes`. Where the margin
// numbers the elements (`porNumero`), its numbers say where each begins.
bool Continua(const Abierto& abierto, const LineaPdf& antes, const LineaPdf& linea,
              const Inicio& inicio, const BordesTexto& bordes, bool porNumero) {
    if (inicio.marca != Marca::Ninguna) return false;
    if (porNumero && linea.numeroDeMargen >= 0) return false;
    if (OtroTamano(antes.Alto(), linea.Alto())) return false;
    if (antes.pagina == linea.pagina && linea.arriba - antes.abajo > kParrafo * linea.Alto())
        return false;
    if (!MismaSangria(abierto, antes, linea, bordes)) return false;
    return porNumero || Partida(antes) || !TerminoPorEleccion(antes, linea, bordes);
}

// `w` without the punctuation around it, for comparing words.
string_view Nucleo(string_view w) {
    const string_view marco = ".,;:()[]\"'";
    const std::size_t inicio = w.find_first_not_of(marco);
    if (inicio == string_view::npos) return {};
    return w.substr(inicio, w.find_last_not_of(marco) + 1 - inicio);
}

// The words that hold a hyphen inside a line, which a hyphen at a line's end keeps.
std::set<std::string> ConGuion(const std::vector<LineaPdf>& lineas) {
    std::set<std::string> palabras;
    for (const LineaPdf& linea : lineas)
        for (std::size_t k = 0; k + 1 < linea.palabras.size(); ++k) {
            const string_view w = Nucleo(linea.palabras[k].texto);
            const std::size_t guion = w.find('-');
            if (guion != string_view::npos && guion > 0 && guion + 1 < w.size())
                palabras.emplace(w);
        }
    return palabras;
}

// `texto`, which ends with the broken word, joined with `siguiente`, the word that ends it: the
// hyphen goes where the layout put it (a small letter on both sides, and the document never writes
// the word with it), and stays otherwise: «Go-Back-» «N», «32-» «bit», and «Stop-» «and-Wait»,
// whose second half holds a hyphen of its own.
void UnirPartida(std::string& texto, const std::string& siguiente,
                 const std::set<std::string>& conGuion) {
    const std::size_t inicio = texto.find_last_of(' ') + 1;  // npos + 1 == 0: the whole text
    const string_view antes = Nucleo(string_view(texto).substr(inicio));
    const bool letras = antes.size() >= 3 && EsMinuscula(antes[antes.size() - 2]) &&
                        EsLetra(antes[antes.size() - 3]);
    const std::string entera = std::string(antes) + std::string(Nucleo(siguiente));
    const bool quitar = letras && !siguiente.empty() && EsMinuscula(siguiente[0]) &&
                        siguiente.find('-') == std::string::npos && conGuion.count(entera) == 0;
    if (quitar) texto.pop_back();
    texto += siguiente;
}

void Agregar(Abierto& abierto, const LineaPdf& linea, std::size_t desde,
             const std::set<std::string>& conGuion) {
    std::string& texto = abierto.elemento.texto;
    for (std::size_t k = desde; k < linea.palabras.size(); ++k) {
        const std::string& w = linea.palabras[k].texto;
        if (k == desde && !texto.empty() && texto.back() == '-' && texto.size() >= 2 &&
            texto[texto.size() - 2] != ' ') {
            UnirPartida(texto, w, conGuion);
            continue;
        }
        if (!texto.empty()) texto += ' ';
        texto += w;
    }
    ++abierto.lineas;
}

Abierto Abrir(const LineaPdf& linea, const Inicio& inicio, const BordesTexto& bordes,
              const std::set<std::string>& conGuion) {
    Abierto abierto;
    abierto.inicio = inicio;
    abierto.elemento.encabezado = Encabezado(linea, bordes);
    if (inicio.marca == Marca::Numero) abierto.elemento.tipo = TipoElemento::Resultado;
    if (inicio.marca == Marca::Vineta) abierto.elemento.tipo = TipoElemento::Topico;
    if (inicio.pegada > 0) abierto.elemento.texto = linea.palabras[0].texto.substr(inicio.pegada);
    Agregar(abierto, linea, inicio.marca == Marca::Ninguna ? 0 : 1, conGuion);
    return abierto;
}

// The columns of `lugares`, from the left: places within kSangria of a line's height of the one
// before are one column. Returns the column of each place.
std::vector<std::size_t> Columnas(const std::vector<double>& lugares, double alto) {
    std::vector<double> orden(lugares);
    std::sort(orden.begin(), orden.end());
    std::vector<double> comienzos;
    for (std::size_t k = 0; k < orden.size(); ++k)
        if (k == 0 || orden[k] - orden[k - 1] > kSangria * alto) comienzos.push_back(orden[k]);
    std::vector<std::size_t> columnas;
    for (const double lugar : lugares) {
        const auto tras = std::upper_bound(comienzos.begin(), comienzos.end(), lugar);
        columnas.push_back(static_cast<std::size_t>(tras - comienzos.begin()) - 1);
    }
    return columnas;
}

// Bullets at the leftmost column are topics, any further right sub-items. Where the document has
// no bullet as text, its indented elements are its items, by the same columns.
void Niveles(std::vector<Abierto>& abiertos, const BordesTexto& bordes, bool porNumero) {
    std::vector<Abierto*> items;
    for (Abierto& a : abiertos)
        if (a.inicio.marca == Marca::Vineta) items.push_back(&a);
    if (items.empty()) {
        for (Abierto& a : abiertos) {
            const bool sangrado =
                a.inicio.izquierdaMarca >= bordes.izquierda + kSangriaLista * bordes.alto;
            if (a.inicio.marca == Marca::Ninguna && !a.elemento.encabezado && sangrado) {
                a.elemento.tipo = TipoElemento::Topico;
                a.elemento.juntadoSinMarca = !porNumero && a.lineas > 1;
                items.push_back(&a);
            }
        }
    }
    std::vector<double> lugares;
    for (const Abierto* a : items) lugares.push_back(a->inicio.izquierdaMarca);
    const std::vector<std::size_t> columnas = Columnas(lugares, bordes.alto);
    for (std::size_t k = 0; k < items.size(); ++k)
        if (columnas[k] > 0) items[k]->elemento.tipo = TipoElemento::Subtema;
}

}  // namespace

std::vector<ElementoPdf> Elementos(const std::vector<LineaPdf>& lineas, const BordesTexto& bordes) {
    const std::set<std::string> conGuion = ConGuion(lineas);
    const bool porNumero = NumeraElementos(lineas);
    std::vector<Abierto> abiertos;
    for (std::size_t k = 0; k < lineas.size(); ++k) {
        const Inicio inicio = InicioDe(lineas[k], bordes);
        if (k > 0 && !abiertos.empty() &&
            Continua(abiertos.back(), lineas[k - 1], lineas[k], inicio, bordes, porNumero)) {
            Agregar(abiertos.back(), lineas[k], 0, conGuion);
            continue;
        }
        abiertos.push_back(Abrir(lineas[k], inicio, bordes, conGuion));
    }
    Niveles(abiertos, bordes, porNumero);
    std::vector<ElementoPdf> elementos;
    elementos.reserve(abiertos.size());
    for (Abierto& a : abiertos) elementos.push_back(std::move(a.elemento));
    return elementos;
}

std::vector<std::string> AvisosDeElementos(const std::vector<ElementoPdf>& elementos) {
    ListaLineas sinItem;
    ListaLineas sinCabecera;
    ListaLineas sinMarca;
    bool enTopicos = false;
    for (std::size_t k = 0; k < elementos.size(); ++k) {
        const ElementoPdf& e = elementos[k];
        if (e.juntadoSinMarca) sinMarca.Anotar(k + 1);
        const bool cabecera = EsCabeceraDeUnidad(e.texto);
        if (e.encabezado && !cabecera && e.texto.find('/') != std::string::npos)
            sinCabecera.Anotar(k + 1);
        if (cabecera || e.encabezado || e.tipo == TipoElemento::Resultado) enTopicos = false;
        const bool marcado = e.texto.front() == '[' || e.texto.back() == ':';
        if (enTopicos && e.tipo == TipoElemento::Texto && !marcado) sinItem.Anotar(k + 1);
        if (e.texto.find("Topics:") != std::string::npos) enTopicos = true;
    }
    // Each warning in its two forms, for one and for more, as a table.
    const struct {
        const ListaLineas& lugares;
        const char* una;
        const char* varias;
    } clases[] = {
        {sinItem, " line under 'Topics:' begins no topic, sub-item or outcome, and gives no row ",
         " lines under 'Topics:' begin no topic, sub-item or outcome, and give no row "},
        {sinCabecera, " heading holds a '/' that no unit header takes: its unit gives no row ",
         " headings hold a '/' that no unit header takes: their units give no row "},
        {sinMarca,
         " item whose bullet the PDF draws spans lines, told apart only by where lines end: "
         "check it ",
         " items whose bullets the PDF draws span lines, told apart only by where lines end: "
         "check each "},
    };
    std::vector<std::string> avisos;
    for (const auto& k : clases) {
        if (k.lugares.cuantas == 0) continue;
        avisos.push_back("ovrgen: warning: " + std::to_string(k.lugares.cuantas) +
                         (k.lugares.cuantas == 1 ? k.una : k.varias) + k.lugares.Texto());
    }
    return avisos;
}

}  // namespace ovrgen
