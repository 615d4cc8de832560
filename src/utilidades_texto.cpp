#include "utilidades_texto.h"

#include <charconv>
#include <limits>

namespace ovrgen {

namespace {

bool EsEspacioAtoi(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string intTostring(std::int64_t i) {
    char buffer[20];  // the 19 digits and the sign of the smallest 64-bit value
    const auto resultado = std::to_chars(buffer, buffer + sizeof buffer, i);
    return std::string(buffer, resultado.ptr);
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
