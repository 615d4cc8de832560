#include "mobiliario_pdf.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace ovrgen {

namespace {

using std::string_view;

enum class Banda { Cuerpo, Arriba, Abajo };

std::string TextoDe(const LineaPdf& linea) {
    std::string texto;
    for (const PalabraPdf& p : linea.palabras) {
        if (!texto.empty()) texto += ' ';
        texto += p.texto;
    }
    return texto;
}

// The text with every run of digits as one "#": a footer «Page 3 of 40» and «Page 12 of 40» are
// one footer.
std::string SinCifras(string_view texto) {
    std::string clave;
    for (const char c : texto) {
        const bool cifra = c >= '0' && c <= '9';
        if (cifra && !clave.empty() && clave.back() == '#') continue;
        clave += cifra ? '#' : c;
    }
    return clave;
}

string_view SinBordes(string_view texto, string_view bordes) {
    const std::size_t inicio = texto.find_first_not_of(bordes);
    if (inicio == string_view::npos) return {};
    return texto.substr(inicio, texto.find_last_not_of(bordes) + 1 - inicio);
}

bool EmpiezaPor(string_view texto, string_view prefijo) {
    return texto.substr(0, prefijo.size()) == prefijo;
}

// A page's height: as the page gives it, or where its lowest line ends when it gives none.
// `inicio` and `fin` bound the page's lines in `lineas`.
double AltoDePagina(const std::vector<PaginaPdf>& paginas, const std::vector<LineaPdf>& lineas,
                    std::size_t inicio, std::size_t fin) {
    const std::size_t pagina = lineas[inicio].pagina;
    if (pagina < paginas.size() && paginas[pagina].alto > 0) return paginas[pagina].alto;
    double alto = 0;
    for (std::size_t k = inicio; k < fin; ++k) alto = std::max(alto, lineas[k].abajo);
    return alto;
}

struct Candidata {
    Banda banda = Banda::Cuerpo;
    bool apartada = false;  // stands apart from the body
    bool extremo = false;   // the first or the last line of its page
};

// The band of each line, and whether it stands apart from the body: the lines of a band from the
// page's edge inwards, up to the first gap of kApartadoMobiliario of a line's height, when that
// gap comes within kLineasMobiliario lines of the edge.
std::vector<Candidata> Candidatas(const std::vector<LineaPdf>& lineas,
                                  const std::vector<PaginaPdf>& paginas) {
    std::vector<Candidata> candidatas(lineas.size());
    for (std::size_t inicio = 0; inicio < lineas.size();) {
        const std::size_t pagina = lineas[inicio].pagina;
        std::size_t fin = inicio;
        while (fin < lineas.size() && lineas[fin].pagina == pagina) ++fin;
        const double alto = AltoDePagina(paginas, lineas, inicio, fin);
        candidatas[inicio].extremo = candidatas[fin - 1].extremo = true;
        for (std::size_t k = inicio; k < fin; ++k) {
            if (lineas[k].abajo <= kBandaPagina * alto) candidatas[k].banda = Banda::Arriba;
            if (lineas[k].arriba >= (1 - kBandaPagina) * alto) candidatas[k].banda = Banda::Abajo;
        }
        const auto hueco = [&lineas](std::size_t a, std::size_t b) {
            return lineas[b].arriba - lineas[a].abajo >=
                   kApartadoMobiliario * std::max(lineas[a].Alto(), lineas[b].Alto());
        };
        const std::size_t hasta = std::min(fin, inicio + kLineasMobiliario);
        for (std::size_t k = inicio;
             k + 1 < fin && k < hasta && candidatas[k].banda == Banda::Arriba; ++k) {
            if (!hueco(k, k + 1)) continue;
            for (std::size_t j = inicio; j <= k; ++j) candidatas[j].apartada = true;
            break;
        }
        const std::size_t desde = fin - std::min(fin - inicio, kLineasMobiliario);
        for (std::size_t k = fin - 1;
             k > inicio && k >= desde && candidatas[k].banda == Banda::Abajo; --k) {
            if (!hueco(k - 1, k)) continue;
            for (std::size_t j = k; j < fin; ++j) candidatas[j].apartada = true;
            break;
        }
        inicio = fin;
    }
    return candidatas;
}

// The value of `cifras`, digits alone, up to a limit that no margin counts to.
long Numero(std::string_view cifras) {
    long valor = 0;
    for (const char c : cifras.substr(0, 9)) valor = valor * 10 + (c - '0');
    return valor;
}

// Whether `paginasCon`, the pages where something recurs, are at least two and half of `paginas`.
bool Recurre(std::size_t paginasCon, std::size_t paginas) {
    return paginasCon >= 2 && 2 * paginasCon >= paginas;
}

// Whether each line is a page's outermost, stands apart from the body in its band, and at a place
// where such lines stand on at least two pages and half of them. Only the outermost: the body's
// first line stands at one place on every page too, and may be followed by a paragraph's gap.
// The lines of a band, sorted by their tops, fall into places: a line within kMismoLugar of a
// height of the one before is at its place. Sorting keeps this in n log n steps, whatever number
// of pages a hostile file has.
std::vector<bool> EnLugarComun(const std::vector<LineaPdf>& lineas,
                               const std::vector<Candidata>& candidatas, std::size_t paginas) {
    std::vector<bool> comun(lineas.size(), false);
    for (const Banda banda : {Banda::Arriba, Banda::Abajo}) {
        std::vector<std::size_t> apartadas;
        for (std::size_t k = 0; k < lineas.size(); ++k)
            if (candidatas[k].extremo && candidatas[k].apartada && candidatas[k].banda == banda)
                apartadas.push_back(k);
        std::stable_sort(apartadas.begin(), apartadas.end(),
                         [&lineas](std::size_t a, std::size_t b) {
                             return lineas[a].arriba < lineas[b].arriba;
                         });
        for (std::size_t inicio = 0; inicio < apartadas.size();) {
            std::size_t fin = inicio + 1;
            while (fin < apartadas.size()) {
                const LineaPdf& antes = lineas[apartadas[fin - 1]];
                const LineaPdf& esta = lineas[apartadas[fin]];
                if (esta.arriba - antes.arriba > kMismoLugar * std::min(antes.Alto(), esta.Alto()))
                    break;
                ++fin;
            }
            std::set<std::size_t> conUna;
            for (std::size_t k = inicio; k < fin; ++k) conUna.insert(lineas[apartadas[k]].pagina);
            if (Recurre(conUna.size(), paginas))
                for (std::size_t k = inicio; k < fin; ++k) comun[apartadas[k]] = true;
            inicio = fin;
        }
    }
    return comun;
}

}  // namespace

bool EsNumeroDePagina(string_view texto) {
    texto = SinBordes(texto, " ");
    for (const string_view pagina : {"Page ", "page ", "PAGE "})
        if (EmpiezaPor(texto, pagina)) texto.remove_prefix(pagina.size());
    texto = SinBordes(texto, " -\xE2\x80\x93");  // «- 3 -», «– 3 –»
    const std::size_t fin = texto.find_first_not_of("0123456789");
    if (texto.empty() || fin == 0) return false;
    if (fin == string_view::npos) return true;
    string_view resto = SinBordes(texto.substr(fin), " ");
    for (const string_view de : {"/", "of "})
        if (EmpiezaPor(resto, de)) return SoloCifras(SinBordes(resto.substr(de.size()), " "));
    return false;
}

void QuitarMobiliario(std::vector<LineaPdf>& lineas, const std::vector<PaginaPdf>& paginas) {
    if (lineas.empty()) return;
    const std::size_t cuantasPaginas = lineas.back().pagina + 1;
    const std::vector<Candidata> candidatas = Candidatas(lineas, paginas);
    std::vector<std::string> textos(lineas.size());
    std::map<std::pair<Banda, std::string>, std::set<std::size_t>> paginasDe;
    for (std::size_t k = 0; k < lineas.size(); ++k) {
        if (candidatas[k].banda == Banda::Cuerpo && !candidatas[k].extremo) continue;
        textos[k] = TextoDe(lineas[k]);
        paginasDe[{candidatas[k].banda, SinCifras(textos[k])}].insert(lineas[k].pagina);
    }
    const std::vector<bool> enLugarComun = EnLugarComun(lineas, candidatas, cuantasPaginas);
    const auto esMobiliario = [&](std::size_t k) {
        const Candidata& c = candidatas[k];
        if (c.banda == Banda::Cuerpo && !c.extremo) return false;
        if (EsNumeroDePagina(textos[k])) return true;
        if (c.banda == Banda::Cuerpo) return false;
        if (enLugarComun[k]) return true;
        // Only a page's outermost line, or what stands apart from the body, is furniture by its
        // recurring text: the body's own lines that recur near the top of many pages («Topics:»)
        // stay. A word processor may set its header right against the body, with no gap.
        return (c.apartada || c.extremo) &&
               Recurre(paginasDe[{c.banda, SinCifras(textos[k])}].size(), cuantasPaginas);
    };
    std::vector<LineaPdf> quedan;
    for (std::size_t k = 0; k < lineas.size(); ++k)
        if (!esMobiliario(k)) quedan.push_back(std::move(lineas[k]));
    lineas = std::move(quedan);
}

void QuitarNumerosDeLinea(std::vector<LineaPdf>& lineas, const BordesTexto& bordes) {
    const auto apartado = [](const PalabraPdf& numero) {
        return kApartadoNumeroLinea * (numero.abajo - numero.arriba);
    };
    for (LineaPdf& linea : lineas) {
        std::vector<PalabraPdf>& p = linea.palabras;
        if (NumeroAparte(linea, false) &&
            p.front().derecha <= bordes.izquierda - apartado(p.front())) {
            linea.numeroDeMargen = Numero(p.front().texto);
            p.erase(p.begin());
        }
        if (NumeroAparte(linea, true) &&
            p.back().izquierda >= bordes.derecha + apartado(p.back())) {
            linea.numeroDeMargen = Numero(p.back().texto);
            p.pop_back();
        }
    }
    lineas.erase(std::remove_if(lineas.begin(), lineas.end(),
                                [](const LineaPdf& l) { return l.palabras.empty(); }),
                 lineas.end());
}

}  // namespace ovrgen
