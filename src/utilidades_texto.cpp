#include "utilidades_texto.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ovrgen {

namespace {

bool EsEspacioAtoi(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string intTostring(std::int64_t i) { return std::to_string(i); }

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

std::size_t BuscarBlancos(std::string_view texto, std::size_t cantidad) noexcept {
#if defined(__SSE2__)
    if (cantidad == 2 && texto.size() >= 17) {
        // Two blanks in a row, the number stripping's last step on every description, is looked
        // for sixteen starts at a time: two loads a byte apart, each compared with blanks. With
        // std::search_n below instead, a whole run on 2 MB generated documents takes 369.0 against
        // 335.3 million instructions on the guideline mix and 500.1 against 452.5 million on the
        // outcome-heavy mix (callgrind, at d06e23d), 10 % and 11 % more. The block that ends the text is read
        // last, over bytes already read, so that no byte past the text is read. Other processors
        // take std::search_n.
        const __m128i blancos = _mm_set1_epi8(' ');
        auto pares = [&](std::size_t p) {
            const char* const d = texto.data() + p;
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 1));
            return static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(x, blancos), _mm_cmpeq_epi8(y, blancos))));
        };
        const std::size_t ultimo = texto.size() - 17;
        for (std::size_t p = 0; p < ultimo; p += 16)
            if (const unsigned m = pares(p)) return p + static_cast<std::size_t>(__builtin_ctz(m));
        const unsigned m = pares(ultimo);
        return m != 0 ? ultimo + static_cast<std::size_t>(__builtin_ctz(m)) : std::string::npos;
    }
#endif
    const auto hallado = std::search_n(texto.begin(), texto.end(), cantidad, ' ');
    return hallado == texto.end() ? std::string::npos
                                  : static_cast<std::size_t>(hallado - texto.begin());
}

std::size_t Buscar(std::string_view texto, std::string_view patron) noexcept {
    const std::size_t largo = patron.size();
    if (largo == 0) return 0;
    if (largo > texto.size()) return std::string::npos;
    std::size_t ancla = 0;
    while (ancla + 1 < largo && patron[ancla] == ' ') ++ancla;
    const char* const base = texto.data();
    // One past the anchor of the last start at which the pattern still fits.
    const char* const fin = base + (texto.size() - largo) + ancla + 1;
    for (const char* p = base + ancla; p < fin; ++p) {
        const void* hallado = std::memchr(p, patron[ancla], static_cast<std::size_t>(fin - p));
        if (hallado == nullptr) return std::string::npos;
        p = static_cast<const char*>(hallado);
        const char* const inicio = p - ancla;
        std::size_t k = 0;
        while (k < largo && inicio[k] == patron[k]) ++k;
        if (k == largo) return static_cast<std::size_t>(inicio - base);
    }
    return std::string::npos;
}

std::string_view trim(std::string_view Cadena) {
    if (!Cadena.empty() && Cadena.front() == ' ') Cadena.remove_prefix(1);
    return Cadena;
}

std::string Reemplazar(std::string Cadena, std::string_view Origen, std::string_view Destino) {
    const std::size_t Posicion = Buscar(Cadena, Origen);
    if (Posicion == std::string::npos || Origen == Destino) return Cadena;
    Cadena.replace(Posicion, Origen.size(), Destino);
    return Cadena;
}

}  // namespace ovrgen
