#include "text_utils.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace ovrgen {

namespace {

bool EsEspacioAtoi(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The window of EliminarNumeros: 5 below the base to 74 above it, 80 candidates in all.
constexpr std::int64_t kDebajo = 5;
constexpr std::int64_t kEncima = 74;
constexpr std::size_t kCandidatos = kDebajo + kEncima + 1;

// The position of the first digit at or after `desde`, or the length of the text. Descriptions
// hold few digits, mostly at their end, so eight bytes at a time are ruled out first: after an
// exclusive or with "00000000" a digit is a byte below 10, and the classic test for a byte below
// n in a word never misses one.
std::size_t SiguienteDigito(std::string_view texto, std::size_t desde) {
    constexpr std::uint64_t kUnos = 0x0101010101010101u;
    const std::size_t n = texto.size();
    for (; desde + 8 <= n; desde += 8) {
        std::uint64_t palabra;
        std::memcpy(&palabra, texto.data() + desde, 8);
        palabra ^= kUnos * '0';
        if (((palabra - kUnos * 10) & ~palabra & (kUnos * 0x80)) != 0) break;
    }
    while (desde < n && !EsDigito(texto[desde])) ++desde;
    return desde;
}

int CerosFinales(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_ctzll(x);
#else
    int ceros = 0;
    for (; (x & 1) == 0; x >>= 1) ++ceros;
    return ceros;
#endif
}

// The candidates of one EliminarNumeros call, and which of them may still be removed. Trying all
// 80 with three searches each is what makes the stripping slow, and most of them cannot occur:
// a candidate is only worth trying when its text stands in the description.
class Candidatos {
public:
    // `soloListas`: only list numbers ("<i>. ") can go, so only those are marked.
    Candidatos(std::int64_t desde, bool soloListas)
        : desde_(desde), soloListas_(soloListas), cifrasMinimas_(CifrasMinimas(desde)) {}

    std::int64_t Valor(std::size_t k) const { return desde_ + static_cast<std::int64_t>(k); }

    // The first marked candidate at index `k` or later, or kCandidatos when none is left.
    std::size_t Siguiente(std::size_t k) const {
        while (k < kCandidatos) {
            const std::uint64_t resto = bits_[k / 64] >> (k % 64);
            if (resto != 0) return k + static_cast<std::size_t>(CerosFinales(resto));
            k = (k / 64 + 1) * 64;
        }
        return kCandidatos;
    }

    // Marks every candidate whose decimal text occurs in `texto`. That text is a run of digits
    // without a leading zero (or "0"), after a minus sign when negative, so the candidates are
    // found among the prefixes of the digit runs and of their tails, also inside longer numbers.
    void Marcar(std::string_view texto) {
        const std::size_t n = texto.size();
        for (std::size_t a = SiguienteDigito(texto, 0); a < n; a = SiguienteDigito(texto, a + 1)) {
            std::size_t b = a + 1;
            while (b < n && EsDigito(texto[b])) ++b;
            if (a > 0 && texto[a - 1] == '-') MarcarPrefijos(texto, a, b, -1);
            // A text of fewer digits than the smallest candidate cannot be one.
            for (std::size_t s = a; s < b && b - s >= cifrasMinimas_; ++s)
                MarcarPrefijos(texto, s, b, 1);
            a = b;
        }
    }

    // After a removal at `posicion` the bytes on both sides meet and may form numbers that were
    // not there before; any such number crosses the join, so only its surroundings need a look.
    // Marks of numbers that the removal took away stay: their search then finds nothing.
    void MarcarJunta(std::string_view texto, std::size_t posicion) {
        constexpr std::size_t kMargen = 16;  // longer than any candidate's text with its ". "
        const std::size_t inicio = posicion > kMargen ? posicion - kMargen : 0;
        Marcar(texto.substr(inicio, 2 * kMargen));
    }

private:
    // The candidates among the numbers whose digits start at `s` and end within the run ending
    // at `b`. No candidate has more than 10 digits, which also keeps the value from overflowing.
    void MarcarPrefijos(std::string_view texto, std::size_t s, std::size_t b, int signo) {
        if (texto[s] == '0') {
            if (signo > 0) MarcarSiCabe(0, texto, s + 1);
            return;
        }
        constexpr std::size_t kCifras = 10;
        const std::size_t fin = b - s > kCifras ? s + kCifras : b;
        std::int64_t valor = 0;
        for (std::size_t r = s; r < fin; ++r) {
            valor = valor * 10 + (texto[r] - '0');
            MarcarSiCabe(signo * valor, texto, r + 1);
        }
    }

    void MarcarSiCabe(std::int64_t i, std::string_view texto, std::size_t fin) {
        if (i < desde_ || i >= desde_ + static_cast<std::int64_t>(kCandidatos)) return;
        if (soloListas_ && texto.substr(fin, 2) != ". ") return;
        const auto k = static_cast<std::size_t>(i - desde_);
        bits_[k / 64] |= std::uint64_t{1} << (k % 64);
    }

    // The digits of the smallest non-negative candidate: 1 when the window holds 0 or negatives.
    static std::size_t CifrasMinimas(std::int64_t desde) {
        std::size_t cifras = 1;
        for (; desde >= 10; desde /= 10) ++cifras;
        return cifras;
    }

    std::int64_t desde_;
    bool soloListas_;
    std::size_t cifrasMinimas_;
    std::uint64_t bits_[2] = {0, 0};
};

constexpr std::size_t kNada = std::string::npos;

// Removes the first occurrence of `patron`; returns where it was, or npos.
std::size_t Quitar(std::string& texto, std::string_view patron) {
    const std::size_t pos = Buscar(texto, patron);
    if (pos != kNada) texto.erase(pos, patron.size());
    return pos;
}

// Step c: the bare number goes unless an opening parenthesis or a digit stands right before it.
// Returns where it was removed, or npos.
std::size_t QuitarNumeroSuelto(std::string& texto, std::string_view numero) {
    const std::size_t pos = Buscar(texto, numero);
    if (pos == kNada) return kNada;
    if (pos > 0 && (texto[pos - 1] == '(' || EsDigito(texto[pos - 1]))) return kNada;
    texto.erase(pos, numero.size());
    return pos;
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
    const std::size_t Posicion = Buscar(Cadena, Origen);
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
    Candidatos candidatos(std::int64_t{Numero} - kDebajo, !conBase);
    candidatos.Marcar(Cadena);
    // One buffer holds " <i>. " so that the three patterns are views of it, with no allocation.
    char patron[24];
    patron[0] = ' ';
    for (std::size_t k = candidatos.Siguiente(0); k < kCandidatos;
         k = candidatos.Siguiente(k + 1)) {
        const std::size_t largo = intTostringEn(candidatos.Valor(k), patron + 1).size();
        patron[largo + 1] = '.';
        patron[largo + 2] = ' ';
        const std::string_view conBlanco(patron, largo + 1);
        const std::string_view conPunto(patron + 1, largo + 2);
        const std::string_view numero(patron + 1, largo);
        if (conBase) {
            const std::size_t pos = Quitar(Cadena, conBlanco);
            if (pos != kNada) candidatos.MarcarJunta(Cadena, pos);
        }
        const std::size_t pos = Quitar(Cadena, conPunto);
        if (pos != kNada) candidatos.MarcarJunta(Cadena, pos);
        if (conBase) {
            const std::size_t suelto = QuitarNumeroSuelto(Cadena, numero);
            if (suelto != kNada) candidatos.MarcarJunta(Cadena, suelto);
        }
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
