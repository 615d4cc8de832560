#include "lineas_pdf.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ovrgen {

namespace {

// A place where several lines begin counts as the text block's left edge when at least this share
// of the lines (and kMinimoLineasBorde of them) begin there: an odd line in the margin (a page
// header's date, a line number) never moves the edge.
constexpr double kParteLineasBorde = 0.05;
constexpr std::size_t kMinimoLineasBorde = 3;
// Places of lines' starts closer than this, in points, count as one place.
constexpr double kPasoBorde = 1.0;
// The right edge is where the longest lines end, the hundredth line from the right end, so that
// one overlong line (a web address that cannot be broken) leaves it where the others end.
constexpr std::size_t kLineasPorExceso = 100;

PalabraPdf Enderezada(PalabraPdf palabra) {
    if (palabra.abajo < palabra.arriba) std::swap(palabra.abajo, palabra.arriba);
    if (palabra.derecha < palabra.izquierda) std::swap(palabra.derecha, palabra.izquierda);
    if (palabra.abajo - palabra.arriba < kAltoMinimo) palabra.abajo = palabra.arriba + kAltoMinimo;
    return palabra;
}

double Medio(const PalabraPdf& p) { return (p.arriba + p.abajo) / 2; }

// The words of a line left to right, and the height of its text.
void Terminar(LineaPdf& linea) {
    std::stable_sort(
        linea.palabras.begin(), linea.palabras.end(),
        [](const PalabraPdf& a, const PalabraPdf& b) { return a.izquierda < b.izquierda; });
    std::vector<double> altos;
    for (const PalabraPdf& p : linea.palabras) altos.push_back(p.abajo - p.arriba);
    const auto medio = altos.begin() + static_cast<std::ptrdiff_t>(altos.size() / 2);
    std::nth_element(altos.begin(), medio, altos.end());
    linea.alto = *medio;
}

std::vector<LineaPdf> LineasDePagina(const PaginaPdf& pagina, std::size_t numero) {
    std::vector<PalabraPdf> palabras;
    palabras.reserve(pagina.palabras.size());
    for (const PalabraPdf& p : pagina.palabras) palabras.push_back(Enderezada(p));
    std::stable_sort(palabras.begin(), palabras.end(),
                     [](const PalabraPdf& a, const PalabraPdf& b) { return Medio(a) < Medio(b); });
    std::vector<LineaPdf> lineas;
    double medio = 0;  // of the line being filled, its first word's
    for (PalabraPdf& palabra : palabras) {
        const double alto = palabra.abajo - palabra.arriba;
        if (!lineas.empty()) {
            LineaPdf& linea = lineas.back();
            const double menor = std::min(alto, linea.abajo - linea.arriba);
            if (Medio(palabra) - medio <= kMismaLinea * menor) {
                linea.arriba = std::min(linea.arriba, palabra.arriba);
                linea.abajo = std::max(linea.abajo, palabra.abajo);
                linea.palabras.push_back(std::move(palabra));
                continue;
            }
        }
        medio = Medio(palabra);
        LineaPdf linea;
        linea.pagina = numero;
        linea.arriba = palabra.arriba;
        linea.abajo = palabra.abajo;
        linea.palabras.push_back(std::move(palabra));
        lineas.push_back(std::move(linea));
    }
    for (LineaPdf& linea : lineas) Terminar(linea);
    return lineas;
}

// The most common value of `valores` in steps of kPasoBorde, weighted by how often each comes.
double MasComun(const std::vector<double>& valores) {
    std::map<long long, std::size_t> cuantas;
    for (const double v : valores) ++cuantas[std::llround(v / kPasoBorde)];
    long long mejor = 0;
    std::size_t veces = 0;
    for (const auto& [paso, n] : cuantas)
        if (n > veces) mejor = paso, veces = n;
    return static_cast<double>(mejor) * kPasoBorde;
}

}  // namespace

bool SoloCifras(std::string_view texto) {
    return !texto.empty() && texto.find_first_not_of("0123456789") == std::string_view::npos;
}

bool NumeroAparte(const LineaPdf& linea, bool alFinal) {
    const std::vector<PalabraPdf>& p = linea.palabras;
    if (p.empty()) return false;
    const PalabraPdf& numero = alFinal ? p.back() : p.front();
    if (!SoloCifras(numero.texto)) return false;
    if (p.size() == 1) return true;
    const double hueco =
        alFinal ? numero.izquierda - p[p.size() - 2].derecha : p[1].izquierda - numero.derecha;
    // Measured by the number's own size: a line number is set small, even beside a heading.
    return hueco >= kHuecoNumeroMargen * (numero.abajo - numero.arriba);
}

std::vector<LineaPdf> LineasDePaginas(const std::vector<PaginaPdf>& paginas) {
    std::vector<LineaPdf> lineas;
    for (std::size_t k = 0; k < paginas.size(); ++k) {
        std::vector<LineaPdf> dePagina = LineasDePagina(paginas[k], k);
        std::move(dePagina.begin(), dePagina.end(), std::back_inserter(lineas));
    }
    return lineas;
}

BordesTexto Bordes(const std::vector<LineaPdf>& lineas) {
    BordesTexto bordes;
    std::map<long long, std::size_t> inicios;
    std::vector<double> derechas;
    std::vector<double> altos;
    for (const LineaPdf& linea : lineas) {
        // A number apart at either end may be a line number in the margin, which is what the
        // edges are asked for to tell.
        const std::size_t primera = NumeroAparte(linea, false) ? 1 : 0;
        const std::size_t fin = linea.palabras.size() - (NumeroAparte(linea, true) ? 1 : 0);
        if (primera >= fin) continue;
        ++inicios[std::llround(linea.palabras[primera].izquierda / kPasoBorde)];
        derechas.push_back(linea.palabras[fin - 1].derecha);
        altos.push_back(linea.Alto());
    }
    if (derechas.empty()) return bordes;
    const std::size_t minimo = std::max(
        kMinimoLineasBorde, static_cast<std::size_t>(kParteLineasBorde * double(derechas.size())));
    bordes.izquierda = static_cast<double>(inicios.begin()->first) * kPasoBorde;
    for (const auto& [paso, n] : inicios) {
        if (n < minimo) continue;
        bordes.izquierda = static_cast<double>(paso) * kPasoBorde;
        break;
    }
    std::sort(derechas.begin(), derechas.end(), std::greater<double>());
    bordes.derecha = derechas[derechas.size() / kLineasPorExceso];
    bordes.alto = MasComun(altos);
    return bordes;
}

}  // namespace ovrgen
