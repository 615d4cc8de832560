#include "text_utils.h"

#include <bitset>
#include <charconv>
#include <limits>

namespace ovrgen {

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

bool EsEspacioAtoi(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The window of EliminarNumeros: 5 below the base to 74 above it, 80 candidates in all.
constexpr std::int64_t kDebajo = 5;
constexpr std::int64_t kEncima = 74;
constexpr std::size_t kCandidatos = kDebajo + kEncima + 1;
using Presentes = std::bitset<kCandidatos>;

// Sets in `presentes` every candidate in [desde, desde + 79] whose decimal text occurs somewhere
// in `texto`. A candidate's text is a digit run without a leading zero (or "0"), with a minus sign
// when negative, so one walk over the digit runs finds every occurrence, also those inside longer
// numbers. A candidate that is not marked cannot be removed, which lets the caller skip it.
void MarcarPresentes(std::string_view texto, std::int64_t desde, Presentes& presentes) {
    presentes.reset();
    const std::int64_t hasta = desde + static_cast<std::int64_t>(kCandidatos) - 1;
    // No candidate has more digits than this, so longer runs need no further reading.
    constexpr std::int64_t kTope = std::int64_t{1} << 40;
    const std::size_t n = texto.size();
    for (std::size_t p = 0; p < n; ++p) {
        const bool negativo = texto[p] == '-';
        std::size_t q = negativo ? p + 1 : p;
        if (q >= n || !EsDigito(texto[q])) continue;
        if (texto[q] == '0') {
            if (!negativo && desde <= 0 && 0 <= hasta) presentes.set(static_cast<std::size_t>(-desde));
            continue;
        }
        std::int64_t valor = 0;
        for (; q < n && EsDigito(texto[q]) && valor < kTope; ++q) {
            valor = valor * 10 + (texto[q] - '0');
            const std::int64_t i = negativo ? -valor : valor;
            if (desde <= i && i <= hasta) presentes.set(static_cast<std::size_t>(i - desde));
        }
    }
}

// Removes the first occurrence of `patron`; returns whether it was there.
bool Quitar(std::string& texto, std::string_view patron) {
    const std::size_t pos = texto.find(patron);
    if (pos == std::string::npos) return false;
    texto.erase(pos, patron.size());
    return true;
}

// Step c: the bare number goes unless an opening parenthesis or a digit stands right before it.
bool QuitarNumeroSuelto(std::string& texto, std::string_view numero) {
    const std::size_t pos = texto.find(numero);
    if (pos == std::string::npos) return false;
    if (pos > 0 && (texto[pos - 1] == '(' || EsDigito(texto[pos - 1]))) return false;
    texto.erase(pos, numero.size());
    return true;
}

}  // namespace

std::string_view trimVista(std::string_view Cadena) {
    if (!Cadena.empty() && Cadena.front() == ' ') Cadena.remove_prefix(1);
    return Cadena;
}

std::string trim(std::string Cadena) {
    if (!Cadena.empty() && Cadena.front() == ' ') Cadena.erase(0, 1);
    return Cadena;
}

std::string_view intTostringEn(std::int64_t i, char* buffer) {
    const auto resultado = std::to_chars(buffer, buffer + 20, i);
    return {buffer, static_cast<std::size_t>(resultado.ptr - buffer)};
}

std::string intTostring(std::int64_t i) {
    char buffer[20];
    return std::string(intTostringEn(i, buffer));
}

bool ReemplazarEn(std::string& Cadena, std::string_view Origen, std::string_view Destino) {
    const std::size_t Posicion = Cadena.find(Origen);
    if (Posicion == std::string::npos || Origen == Destino) return false;
    Cadena.replace(Posicion, Origen.size(), Destino);
    return true;
}

std::string Reemplazar(std::string Cadena, std::string_view Origen, std::string_view Destino) {
    ReemplazarEn(Cadena, Origen, Destino);
    return Cadena;
}

std::string EliminarNumeros(std::string Cadena, std::int32_t Numero) {
    const bool conBase = Numero > 1;  // steps a and c only act around a real base number
    const std::int64_t desde = std::int64_t{Numero} - kDebajo;
    Presentes presentes;
    MarcarPresentes(Cadena, desde, presentes);
    // One buffer holds " <i>. " so that the three patterns are views of it, with no allocation.
    char patron[24];
    patron[0] = ' ';
    for (std::size_t k = 0; k < kCandidatos; ++k) {
        if (!presentes.test(k)) continue;
        const std::size_t largo = intTostringEn(desde + static_cast<std::int64_t>(k), patron + 1).size();
        patron[largo + 1] = '.';
        patron[largo + 2] = ' ';
        const std::string_view conBlanco(patron, largo + 1);
        const std::string_view conPunto(patron + 1, largo + 2);
        const std::string_view numero(patron + 1, largo);
        bool cambio = conBase && Quitar(Cadena, conBlanco);
        cambio = Quitar(Cadena, conPunto) || cambio;
        cambio = (conBase && QuitarNumeroSuelto(Cadena, numero)) || cambio;
        // A removal joins the bytes around it, which can form numbers that were not there before.
        if (cambio) MarcarPresentes(Cadena, desde, presentes);
    }
    ReemplazarEn(Cadena, "  ", " ");
    if (!Cadena.empty() && Cadena.front() == '1') Cadena.erase(0, 1);
    return Cadena;
}

std::int32_t ValorEntero(std::string_view Texto) {
    std::size_t p = 0;
    while (p < Texto.size() && EsEspacioAtoi(Texto[p])) ++p;
    bool negativo = false;
    if (p < Texto.size() && (Texto[p] == '+' || Texto[p] == '-')) negativo = Texto[p++] == '-';
    // Accumulate towards the sign so that the smallest value is reachable, and stop at the limit.
    constexpr std::int64_t kMaximo = std::numeric_limits<std::int32_t>::max();
    const std::int64_t limite = negativo ? kMaximo + 1 : kMaximo;
    std::int64_t valor = 0;
    for (; p < Texto.size() && EsDigito(Texto[p]); ++p) {
        valor = valor * 10 + (Texto[p] - '0');
        if (valor >= limite) {
            valor = limite;
            break;
        }
    }
    return static_cast<std::int32_t>(negativo ? -valor : valor);
}

}  // namespace ovrgen
