#include "maquetacion.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "linea.h"
#include "lineas_partidas.h"
#include "utilidades_texto.h"

namespace ovrgen {

namespace {

// A line of the prepared document while its layout is worked on. Its text is a view into the
// written document until a change needs a copy of its own (Cambiar): with a string for every
// line, a whole run on 2 MB generated documents, whose advice's round prepares them, takes 361.3
// against 335.3 million instructions on the guideline mix and 505.5 against 452.5 million on the
// outcome-heavy mix (callgrind, at d06e23d), 7.8 % and 12 % more.
struct Fila {
    std::string_view texto;
    std::unique_ptr<std::string> propio;  // the text changed, where `texto` looks once changed
    bool fin = false;                     // it ends in CR LF
    Renglon renglon;
    bool quitada = false;  // emptied: a running header or footer, or a number alone
};

// The text of `f` as a string of its own, to be changed; `f.texto` must be set to it afterwards.
// The string stays where it is when the line moves.
std::string& Cambiar(Fila& f) {
    std::string copia(f.texto);
    if (!f.propio)
        f.propio = std::make_unique<std::string>(std::move(copia));
    else
        *f.propio = std::move(copia);
    return *f.propio;
}

bool SoloCifras(std::string_view t) {
    if (t.empty()) return false;
    for (const char c : t)
        if (!EsDigito(c)) return false;
    return true;
}

std::string_view SinBlancos(std::string_view t) {
    while (!t.empty() && EsBlanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && EsBlanco(t.back())) t.remove_suffix(1);
    return t;
}

// A line that holds a page number only: «3», «- 3 -», «-3-», «Page 3», «Page 3 of 40», «3/40».
// `solo` tells whether a number alone counts, which it does only at a page's edge.
bool EsNumeroDePagina(std::string_view t, bool solo) {
    // A page number has four digits at most: --renumber's margin numbers have six.
    const auto pocasCifras = [](std::string_view n) { return SoloCifras(n) && n.size() <= 4; };
    t = SinBlancos(t);
    if (pocasCifras(t)) return solo;
    bool marca = false;
    for (const std::string_view pagina : {"Page ", "page ", "PAGE "}) {
        if (t.substr(0, pagina.size()) != pagina) continue;
        t = SinBlancos(t.substr(pagina.size()));
        marca = true;
    }
    const auto guion = [](char c) { return c == '-' || c == '\x96' || c == '\x97'; };
    if (!marca && t.size() >= 3 && guion(t.front()) && guion(t.back())) {
        t = SinBlancos(t.substr(1, t.size() - 2));
        return pocasCifras(t);
    }
    std::size_t cifras = 0;
    while (cifras < t.size() && EsDigito(t[cifras])) ++cifras;
    if (cifras == 0 || cifras > 4) return false;
    std::string_view resto = SinBlancos(t.substr(cifras));
    if (resto.empty()) return marca;
    if (resto.substr(0, 3) == "of ")
        resto = resto.substr(3);
    else if (resto.front() == '/')
        resto = resto.substr(1);
    else
        return false;
    return pocasCifras(SinBlancos(resto));
}

// What a running header or footer keeps from page to page: its text, digits aside, one blank
// between words.
std::string SinCifras(std::string_view t) {
    std::string s;
    for (const char c : t) {
        if (EsDigito(c)) continue;
        if (EsBlanco(c) && (s.empty() || s.back() == ' ')) continue;
        s += EsBlanco(c) ? ' ' : c;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A line that a rule reads (an element, a unit header, a bracket, the topics heading) or a heading
// such as «Learning Outcomes:» is never taken for a running header or footer.
bool PuedeSerCabecera(std::string_view t) {
    const Linea l = LeerLinea(t);
    return !l.EsElemento() && !l.unidad && l.comienzo != Comienzo::Corchete &&
           l.comienzo != Comienzo::Topicos && l.Final() != ':';
}

// Running headers and footers: page numbers (a number alone only at a page's edge), and the lines
// at a page's edge (its first two and last two lines with text) whose text, digits aside, recurs at
// the edge of at least two pages and half of them. Pages start at a form feed. They are emptied, so
// that an element cut by a page break comes back together and no row is made of them.
void QuitarCabeceras(std::vector<Fila>& filas) {
    std::vector<std::size_t> inicios;  // the first line of each page
    for (std::size_t k = 0; k < filas.size(); ++k)
        if (k == 0 || filas[k].renglon.salto) inicios.push_back(k);
    std::vector<std::vector<std::size_t>> bordes(inicios.size());
    for (std::size_t p = 0; p < inicios.size(); ++p) {
        const std::size_t fin = p + 1 < inicios.size() ? inicios[p + 1] : filas.size();
        std::vector<std::size_t> conTexto;
        for (std::size_t k = inicios[p]; k < fin; ++k)
            if (!filas[k].texto.empty()) conTexto.push_back(k);
        for (std::size_t j = 0; j < conTexto.size(); ++j)
            if (j < 2 || j + 2 >= conTexto.size()) bordes[p].push_back(conTexto[j]);
    }
    const bool paginas = inicios.size() > 1;
    std::vector<std::pair<std::string, std::size_t>> vistas;  // a text and how many pages
    for (const auto& borde : bordes) {
        std::vector<std::string> enLaPagina;
        for (const std::size_t k : borde) {
            if (!PuedeSerCabecera(filas[k].texto)) continue;
            std::string clave = SinCifras(filas[k].texto);
            if (clave.size() < 3 ||
                std::find(enLaPagina.begin(), enLaPagina.end(), clave) != enLaPagina.end())
                continue;
            enLaPagina.push_back(clave);
            auto vista = std::find_if(vistas.begin(), vistas.end(),
                                      [&](const auto& v) { return v.first == clave; });
            if (vista == vistas.end())
                vistas.emplace_back(std::move(clave), 1);
            else
                ++vista->second;
        }
    }
    const std::size_t minimo = std::max<std::size_t>(2, (inicios.size() + 1) / 2);
    const auto recurrente = [&](std::string_view texto) {
        if (!paginas || !PuedeSerCabecera(texto)) return false;
        const std::string clave = SinCifras(texto);
        for (const auto& v : vistas)
            if (v.first == clave) return v.second >= minimo;
        return false;
    };
    // A number alone at a page's edge is its page number when it is no larger than the pages are
    // many, and a few more; a larger one is a line number or text.
    const auto numeroDePagina = [&](std::string_view t) {
        t = SinBlancos(t);
        if (!SoloCifras(t)) return EsNumeroDePagina(t, false);
        return t.size() <= 5 && std::stoul(std::string(t)) <= inicios.size() + 10;
    };
    for (std::size_t p = 0; p < bordes.size(); ++p)
        for (const std::size_t k : bordes[p])
            if ((paginas && numeroDePagina(filas[k].texto)) || recurrente(filas[k].texto))
                filas[k].quitada = true;
    for (Fila& f : filas)
        if (!f.quitada && EsNumeroDePagina(f.texto, false)) f.quitada = true;
    for (Fila& f : filas)
        if (f.quitada) f.texto = {};
}

// The length of a line number in the left margin at the start of `t`, with the blanks after it:
// digits, then blanks, then text; 0 when there is none.
std::size_t NumeroIzquierdo(std::string_view t) {
    std::size_t cifras = 0;
    while (cifras < t.size() && EsDigito(t[cifras])) ++cifras;
    if (cifras == 0 || cifras == t.size() || !EsBlanco(t[cifras])) return 0;
    std::size_t texto = cifras;
    while (texto < t.size() && EsBlanco(t[texto])) ++texto;
    return texto == t.size() ? 0 : texto;
}

// Whether most lines with text begin with a line number (NumeroIzquierdo); `lineas` are
// std::string or std::string_view.
template <typename Lineas>
bool HayNumerosIzquierdos(const Lineas& lineas) {
    std::size_t conTexto = 0;
    std::size_t numeradas = 0;
    for (const auto& linea : lineas) {
        const std::string_view t = linea;
        if (t.empty() || SoloCifras(t)) continue;
        ++conTexto;
        if (NumeroIzquierdo(t) > 0) ++numeradas;
    }
    return numeradas >= 3 && numeradas * 2 > conTexto;
}

std::vector<std::string_view> LineasDe(std::string_view texto) {
    std::vector<std::string_view> lineas;
    for (std::size_t desde = 0; desde < texto.size();) {
        std::size_t fin = texto.find("\r\n", desde);
        if (fin == std::string_view::npos) fin = texto.size();
        lineas.push_back(texto.substr(desde, fin - desde));
        desde = fin + 2;
    }
    return lineas;
}

bool HayNumerosIzquierdos(const std::vector<Fila>& filas) {
    std::vector<std::string_view> lineas;
    lineas.reserve(filas.size());
    for (const Fila& f : filas) lineas.push_back(f.texto);
    return HayNumerosIzquierdos(lineas);
}

// Line numbers in the left margin, as a word processor prints them: when most lines with text
// begin with a number and blanks, the numbers are taken off, and a number alone is an empty line
// that was numbered. True when they were taken off.
bool QuitarNumerosIzquierdos(std::vector<Fila>& filas) {
    if (!HayNumerosIzquierdos(filas)) return false;
    for (Fila& f : filas) {
        if (SoloCifras(f.texto)) {
            f.texto = {};
            f.quitada = true;
            continue;
        }
        const std::size_t largo = NumeroIzquierdo(f.texto);
        if (largo == 0) continue;
        f.texto.remove_prefix(largo);
        f.renglon.sangria += largo;
        if (f.renglon.vineta != std::string_view::npos) {
            if (f.renglon.vineta >= largo)
                f.renglon.vineta -= largo;
            else
                f.renglon.vineta = std::string_view::npos;
        }
    }
    return true;
}

// The blanks and tabs at `desde` of `t` become one blank.
void UnBlanco(std::string& t, std::size_t desde) {
    std::size_t hasta = desde;
    while (hasta < t.size() && EsBlanco(t[hasta])) ++hasta;
    t.replace(desde, hasta - desde, hasta < t.size() ? 1 : 0, ' ');
}

// The starts that the rules read: a bullet becomes the bullet byte 0x95 or the sub-item's "o",
// the blanks after each become one, and a list number gets its one blank («10.Evaluate» too). Where
// the layout keeps the indentation and the bullets stand at more than one column, the leftmost are
// the outer level and the others the inner one; otherwise the bullet itself tells, and the
// document's first bullet is of the outer level, another glyph of the inner one.
void NormalizarInicios(std::vector<Fila>& filas) {
    const auto conVineta = [](const Fila& f) {
        if (f.renglon.vineta != 0 || f.texto.empty()) return false;
        // An en dash is a bullet only with a blank and some text after it: a dash before a margin
        // number alone («– 100001», which --renumber makes of a lone dash) is no bullet.
        return f.texto[0] != '\x96' ||
               (f.texto.size() > 1 && EsBlanco(f.texto[1]) && LeerFin(f.texto).finTexto > 1);
    };
    std::size_t menor = std::string_view::npos;
    std::size_t mayor = 0;
    for (const Fila& f : filas) {
        if (!conVineta(f)) continue;
        menor = std::min(menor, f.renglon.sangria);
        mayor = std::max(mayor, f.renglon.sangria);
    }
    const bool porSangria = menor != std::string_view::npos && mayor >= menor + 2;
    // Without the indentation, the document's first bullet is of the outer level, and a bullet
    // of another glyph, which only a sub-item can be, of the inner one.
    char32_t primero = 0;
    for (const Fila& f : filas) {
        if (!conVineta(f) || f.renglon.interior) continue;
        primero = f.renglon.glifo;
        break;
    }
    for (Fila& f : filas) {
        const std::string_view t = f.texto;
        if (conVineta(f)) {
            const bool interior = porSangria ? f.renglon.sangria >= menor + 2
                                             : f.renglon.interior || f.renglon.glifo != primero;
            std::string& cambiado = Cambiar(f);
            cambiado[0] = interior ? 'o' : '\x95';
            if (cambiado.size() > 1 && EsBlanco(cambiado[1])) UnBlanco(cambiado, 1);
            f.texto = cambiado;
            continue;
        }
        if (t.size() > 2 && t[0] == 'o' && (t[1] == '\t' || (t[1] == ' ' && EsBlanco(t[2])))) {
            std::string& cambiado = Cambiar(f);
            UnBlanco(cambiado, 1);
            f.texto = cambiado;
            continue;
        }
        std::size_t cifras = 0;
        while (cifras < t.size() && cifras < 4 && EsDigito(t[cifras])) ++cifras;
        if (cifras == 0 || cifras > 3 || cifras + 1 >= t.size() || t[cifras] != '.') continue;
        const char siguiente = t[cifras + 1];
        const bool letra =
            (siguiente >= 'A' && siguiente <= 'Z') || (siguiente >= 'a' && siguiente <= 'z');
        if (letra) {
            std::string& cambiado = Cambiar(f);
            cambiado.insert(cifras + 1, 1, ' ');
            f.texto = cambiado;
        } else if (siguiente == '\t' ||
                   (siguiente == ' ' && cifras + 2 < t.size() && EsBlanco(t[cifras + 2]))) {
            std::string& cambiado = Cambiar(f);
            UnBlanco(cambiado, cifras + 1);
            f.texto = cambiado;
        }
    }
}

// A list label alone (EsEtiquetaSola) takes its text, the next line with text, when that line
// opens nothing of its own (EsTextoDeEtiqueta), past the empty lines and numbers alone between
// them (EtiquetaPasaDeLargo): the label and
// one blank go before the text, on the text's line, so that a wrapped line after it still follows
// it directly, and the label's line is left empty, its margin number too. So «1.», «», «Explain
// it. [Knowledge]» becomes one outcome, which PDF-to-text tools without a layout mode put apart.
void UnirEtiquetasSolas(std::vector<Fila>& filas) {
    for (std::size_t k = 0; k < filas.size(); ++k) {
        const Linea etiqueta = LeerLinea(filas[k].texto);
        if (!EsEtiquetaSola(etiqueta)) continue;
        std::size_t j = k + 1;
        while (j < filas.size() && EtiquetaPasaDeLargo(LeerLinea(filas[j].texto))) ++j;
        if (j == filas.size() || !EsTextoDeEtiqueta(LeerLinea(filas[j].texto))) continue;
        std::string unida(etiqueta.Texto());
        unida += ' ';
        unida += filas[j].texto;
        Cambiar(filas[j]) = std::move(unida);
        filas[j].texto = *filas[j].propio;
        filas[k].texto = {};
        k = j;
    }
}

// What a line is compared by to tell a running header that recurs: its text without digits
// (SinCifras); empty for a line that opens an element, holds a number alone or nothing.
std::string ClaveRepetida(std::string_view t) {
    if (t.empty()) return {};
    const Linea l = LeerLinea(t);
    if (l.EsElemento() || SoloCifras(l.Texto())) return {};
    return SinCifras(l.Texto());
}

// The bytes of `t` that are neither digits nor blanks: as many in a line as in its key.
std::size_t LetrasDeClave(std::string_view t) {
    std::size_t letras = 0;
    for (const char c : t)
        if (!EsDigito(c) && !EsBlanco(c)) ++letras;
    return letras;
}

// The lines after a page break that case 4 of the joining could take (lineas_partidas.h) whose
// text, digits aside, stands on another line too: a running header that QuitarCabeceras did not
// take off, as one that changes with the area or stands below the page's own. Only the lines
// that open no element are compared, and none where no line is such a candidate.
void MarcarRepetidas(const std::vector<Fila>& filas, std::vector<Disposicion>& disposiciones) {
    std::vector<std::string> claves;
    for (std::size_t k = 0; k < filas.size(); ++k) {
        if (!disposiciones[k].trasSalto) continue;
        const char f = LeerLinea(filas[k].texto).Final();
        if (f != '.' && f != ']' && f != ')') continue;
        std::string clave = ClaveRepetida(filas[k].texto);
        if (!clave.empty()) claves.push_back(std::move(clave));
    }
    if (claves.empty()) return;
    std::sort(claves.begin(), claves.end());
    // A line can have a key only with as many bytes that are neither digits nor blanks; counting
    // them spares reading every other line. Reading every line instead, a whole run on the 2 MB
    // generated documents takes 390.2 against 373.0 million instructions on the guideline mix and
    // 500.1 against 490.2 million on the outcome-heavy mix (callgrind, at a538605), 4.6 % and 2.0 %
    // more.
    std::vector<std::size_t> tamanos;
    for (const std::string& clave : claves) tamanos.push_back(LetrasDeClave(clave));
    std::sort(tamanos.begin(), tamanos.end());
    const auto posicion = [&claves](const std::string& clave) {
        const auto lugar = std::lower_bound(claves.begin(), claves.end(), clave);
        return lugar != claves.end() && *lugar == clave
                   ? static_cast<std::size_t>(lugar - claves.begin())
                   : claves.size();
    };
    std::vector<std::size_t> veces(claves.size() + 1, 0);
    for (const Fila& f : filas)
        if (std::binary_search(tamanos.begin(), tamanos.end(), LetrasDeClave(f.texto)))
            ++veces[posicion(ClaveRepetida(f.texto))];
    for (std::size_t k = 0; k < filas.size(); ++k) {
        if (!disposiciones[k].trasSalto) continue;
        const std::size_t lugar = posicion(ClaveRepetida(filas[k].texto));
        disposiciones[k].repetida = lugar < claves.size() && veces[lugar] > 1;
    }
}

// --renumber: the lines of `filas` as one text, every line with text ending in 100000 and its line
// number, counted from 1, in place of the margin number it has when most lines have one, after its
// text otherwise. So high a base keeps the number rule off every number of the text. The numbered
// lines are written straight into the text, without a string of their own each.
std::string UnirRenumeradas(const std::vector<Fila>& filas, std::size_t bytes) {
    std::size_t conTexto = 0;
    std::size_t conMargen = 0;
    for (const Fila& f : filas) {
        if (f.texto.empty()) continue;
        ++conTexto;
        if (LeerFin(f.texto).TieneMargen()) ++conMargen;
    }
    const bool reemplazar = conMargen * 2 > conTexto;
    std::string texto;
    texto.reserve(bytes);
    char cifras[24];
    for (std::size_t k = 0; k < filas.size(); ++k) {
        std::string_view t = filas[k].texto;
        if (!t.empty()) {
            if (reemplazar) t = t.substr(0, LeerFin(t).finTexto);
            texto += t;
            if (!t.empty()) texto += ' ';
            const char* const fin =
                std::to_chars(cifras, cifras + sizeof cifras, kBaseRenumerar + k + 1).ptr;
            texto.append(cifras, static_cast<std::size_t>(fin - cifras));
        }
        if (filas[k].fin) texto += "\r\n";
    }
    return texto;
}

// The lines of `texto`, as views into it: `texto` must outlive them.
std::vector<Fila> Filas(std::string_view texto, const std::vector<Renglon>& renglones) {
    std::vector<Fila> filas;
    filas.reserve(renglones.size());
    for (std::size_t desde = 0, k = 0; desde < texto.size(); ++k) {
        std::size_t fin = texto.find("\r\n", desde);
        Fila f;
        f.fin = fin != std::string_view::npos;
        if (!f.fin) fin = texto.size();
        f.texto = texto.substr(desde, fin - desde);
        if (k < renglones.size()) f.renglon = renglones[k];
        filas.push_back(std::move(f));
        desde = f.fin ? fin + 2 : fin;
    }
    return filas;
}

std::string Unir(const std::vector<Fila>& filas, std::size_t bytes) {
    std::string texto;
    texto.reserve(bytes);
    for (const Fila& f : filas) {
        texto += f.texto;
        if (f.fin) texto += "\r\n";
    }
    return texto;
}

// The lines `despues` of the joining of the lines `antes` that begin an element the joining
// changed: the joining keeps every line, so they are the lines that hold text and differ.
ListaLineas LineasUnidas(const std::vector<std::string_view>& antes,
                         const std::vector<std::string_view>& despues) {
    ListaLineas unidas;
    for (std::size_t k = 0; k < antes.size() && k < despues.size(); ++k)
        if (!despues[k].empty() && antes[k] != despues[k]) unidas.Anotar(k + 1);
    return unidas;
}

}  // namespace

bool Maquetar(DocumentoPreparado& d, const std::vector<Renglon>& renglones,
              const OpcionesPreparar& opciones) {
    std::vector<Fila> filas = Filas(d.texto, renglones);
    bool otraVez = false;
    QuitarCabeceras(filas);
    // A page number behind a line number («4   -2-») shows once the line number is off.
    if (QuitarNumerosIzquierdos(filas)) QuitarCabeceras(filas);
    NormalizarInicios(filas);
    UnirEtiquetasSolas(filas);
    if (opciones.renumerar)
        for (Fila& f : filas)
            if (SoloCifras(f.texto)) {
                f.texto = {};
                f.quitada = true;
            }
    // The document with its lines numbered grows by a blank and six digits a line.
    const std::size_t numerado = d.texto.size() + (opciones.renumerar ? filas.size() * 7 : 0);
    if (opciones.unirPartidas) {
        std::vector<Disposicion> disposiciones(filas.size());
        bool salto = false;
        for (std::size_t k = 0; k < filas.size(); ++k) {
            salto = salto || filas[k].renglon.salto || filas[k].quitada;
            disposiciones[k].trasSalto = salto;
            disposiciones[k].sangria = filas[k].renglon.sangria;
            if (!filas[k].texto.empty()) salto = false;
        }
        MarcarRepetidas(filas, disposiciones);
        // Lines numbered before the joining too, so that no number that ends a line's text is
        // taken for its margin number and carried to the end of the joined element.
        const std::string separadas =
            opciones.renumerar ? UnirRenumeradas(filas, numerado) : Unir(filas, d.texto.size());
        std::string unido = UnirLineasPartidas(separadas, &disposiciones);
        {
            const std::vector<std::string_view> lineasUnidas = LineasDe(unido);
            if (unido != separadas) d.unidas = LineasUnidas(LineasDe(separadas), lineasUnidas);
            // The lines that the joining emptied can leave most of the rest beginning with a line
            // number, which a second pass would take off.
            otraVez = HayNumerosIzquierdos(lineasUnidas);
        }
        if (!opciones.renumerar) {
            d.texto = std::move(unido);
            return otraVez;
        }
        d.texto = UnirRenumeradas(Filas(unido, {}), numerado);
        return otraVez;
    }
    d.texto = opciones.renumerar ? UnirRenumeradas(filas, numerado) : Unir(filas, d.texto.size());
    return otraVez;
}

}  // namespace ovrgen
