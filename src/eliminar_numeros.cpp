#include "eliminar_numeros.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "utilidades_texto.h"

namespace ovrgen {

namespace {

// The window: 5 below the base to 74 above it.
constexpr std::int64_t kDebajo = 5;
constexpr std::size_t kVentana = 80;
constexpr std::size_t kNada = std::string::npos;

// The number of decimal digits of `v`.
std::size_t CifrasDe(std::uint64_t v) {
    std::size_t cifras = 1;
    for (std::uint64_t tope = 10; cifras < 20 && v >= tope; tope *= 10) ++cifras;
    return cifras;
}

// The position of the first digit at or after `desde`, or the length of the text. The C
// library's span search, which reads many bytes at a time, stops at a digit or at a zero byte;
// a zero byte inside the text is stepped over. With a plain loop over the bytes instead, a whole
// run on 2 MB generated documents takes 5.8 % and 3.4 % more instructions (callgrind, at d06e23d):
// 354.7 against 335.3 million on the guideline mix, 467.9 against 452.5 million on the
// outcome-heavy mix.
std::size_t SiguienteCifra(const std::string& t, std::size_t desde) {
    while (desde < t.size()) {
        desde += std::strcspn(t.c_str() + desde, "0123456789");
        if (desde >= t.size() || t[desde] != '\0') return desde;
        ++desde;
    }
    return t.size();
}

std::size_t FinDeCorrida(std::string_view t, std::size_t desde) {
    while (desde < t.size() && EsDigito(t[desde])) ++desde;
    return desde;
}

// The numbers of one call's window, and which of them are worth trying: those whose text stands
// in the description. A number is marked when some run of digits of the text holds it; marking
// more than can match costs a search, marking less would lose a removal.
class Ventana {
public:
    explicit Ventana(std::int32_t Numero)
        : desde_(std::int64_t{Numero} - kDebajo), soloListas_(Numero <= 1) {
        const std::int64_t hasta = desde_ + static_cast<std::int64_t>(kVentana) - 1;
        // How many digits the texts of the window's numbers have, the minus sign left out: the
        // non-negative ones and the negative ones apart, since only the latter need a sign. Marcar
        // tries only pieces of these lengths: with every length from 1 to 10 digits tried, a
        // whole run on 2 MB generated documents takes 348.5 against 335.3 million instructions on
        // the guideline mix and 490.4 against 452.5 million on the outcome-heavy mix (callgrind,
        // at d06e23d), 3.9 % and 8.4 % more.
        if (hasta >= 0) {
            minPositivo_ = CifrasDe(static_cast<std::uint64_t>(desde_ > 0 ? desde_ : 0));
            maxPositivo_ = CifrasDe(static_cast<std::uint64_t>(hasta));
        }
        if (desde_ < 0) {
            minNegativo_ = CifrasDe(static_cast<std::uint64_t>(hasta < 0 ? -hasta : 1));
            maxNegativo_ = CifrasDe(static_cast<std::uint64_t>(-desde_));
        }
    }

    bool SoloListas() const { return soloListas_; }
    std::int64_t Valor(std::size_t k) const { return desde_ + static_cast<std::int64_t>(k); }

    // The first marked number at index `k` or later, or kVentana when none is left. The marks are
    // bits of two words, looked at a word at a time: with an array of 80 flags looked at one by
    // one, a whole run on 2 MB generated documents takes 383.5 against 335.3 million instructions
    // on the guideline mix and 514.5 against 452.5 million on the outcome-heavy mix (callgrind,
    // at d06e23d), 14 % and 14 % more.
    std::size_t Siguiente(std::size_t k) const {
        for (; k < kVentana; k = (k / 64 + 1) * 64) {
            const std::uint64_t resto = bits_[k / 64] >> (k % 64);
            if (resto != 0) return k + PrimerUno(resto);
        }
        return kVentana;
    }

    // Marks the numbers that the digit run [a, b) of `t` holds: any piece of it, or its start
    // with the minus sign before it.
    void Marcar(std::string_view t, std::size_t a, std::size_t b) {
        if (a > 0 && t[a - 1] == '-')
            for (std::size_t l = minNegativo_; l <= maxNegativo_ && l <= b - a; ++l)
                Probar(t, a, l, true);
        for (std::size_t s = a; s + minPositivo_ <= b; ++s)
            for (std::size_t l = minPositivo_; l <= maxPositivo_ && s + l <= b; ++l)
                Probar(t, s, l, false);
    }

private:
    // The index of the lowest bit set in `x`, which is not 0.
    static std::size_t PrimerUno(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
        return static_cast<std::size_t>(__builtin_ctzll(x));
#else
        std::size_t k = 0;
        for (; (x & 1) == 0; x >>= 1) ++k;
        return k;
#endif
    }

    // Marks the number written by the `l` digits at `s` (negative when `negativo`), if it is one
    // of the window. No number's text has a leading zero but "0" itself, and "-0" is none. At
    // most 10 digits are read, so the value cannot overflow.
    void Probar(std::string_view t, std::size_t s, std::size_t l, bool negativo) {
        if (t[s] == '0' && (l > 1 || negativo)) return;
        std::int64_t valor = 0;
        for (std::size_t r = s; r < s + l; ++r) valor = valor * 10 + (t[r] - '0');
        if (negativo) valor = -valor;
        if (valor < desde_ || valor - desde_ >= static_cast<std::int64_t>(kVentana)) return;
        const auto k = static_cast<std::size_t>(valor - desde_);
        bits_[k / 64] |= std::uint64_t{1} << (k % 64);
    }

    std::int64_t desde_;
    bool soloListas_;
    // Empty ranges (minimum above maximum) when the window has no such numbers.
    std::size_t minPositivo_ = 1;
    std::size_t maxPositivo_ = 0;
    std::size_t minNegativo_ = 1;
    std::size_t maxNegativo_ = 0;
    std::uint64_t bits_[2] = {0, 0};
};

// Removes `largo` bytes at `pos` and marks again the runs that the cut may have changed: a new
// occurrence has bytes on both sides of the cut, so its digits lie in a run that reaches one of
// the two bytes before the cut or the byte after it (". " may stand between its run and the cut).
// With the whole text marked again after each cut instead, a whole run on 2 MB generated documents
// takes 377.9 against 335.3 million instructions on the guideline mix and 556.6 against 452.5
// million on the outcome-heavy mix (callgrind, at d06e23d), 13 % and 23 % more.
void Quitar(std::string& t, std::size_t pos, std::size_t largo, Ventana& ventana) {
    t.erase(pos, largo);
    const std::size_t fin = pos + 1 < t.size() ? pos + 1 : t.size();
    for (std::size_t x = pos >= 2 ? pos - 2 : 0; x < fin;) {
        if (!EsDigito(t[x])) {
            ++x;
            continue;
        }
        std::size_t a = x;
        while (a > 0 && EsDigito(t[a - 1])) --a;
        x = FinDeCorrida(t, x);
        ventana.Marcar(t, a, x);
    }
}

// The first occurrence of `numero` at or after `p`, an occurrence itself or kNada, that `cumple`.
template <typename Condicion>
std::size_t PrimeraQue(const std::string& t, std::string_view numero, std::size_t p,
                       Condicion cumple) {
    while (p != kNada && !cumple(p)) p = t.find(numero.data(), p + 1, numero.size());
    return p;
}

// Marks what the text holds before any removal. With base 1 only "<i>. " can go, so the runs
// worth reading are those that ". " follows, found from the full stops; otherwise every run.
// Reading every run with base 1 too, a whole run on 2 MB generated documents takes 379.1 against
// 335.3 million instructions on the guideline mix and 606.9 against 452.5 million on the
// outcome-heavy mix (callgrind, at d06e23d), 13 % and 34 % more: a pass with base 1 would try
// every number from -4 to 75 that any run holds, the pieces of the margin numbers included.
void MarcarTexto(const std::string& t, Ventana& ventana) {
    if (ventana.SoloListas()) {
        for (const char* p = static_cast<const char*>(std::memchr(t.data(), '.', t.size()));
             p != nullptr;) {
            const auto punto = static_cast<std::size_t>(p - t.data());
            if (punto + 1 < t.size() && t[punto + 1] == ' ' && punto > 0 &&
                EsDigito(t[punto - 1])) {
                std::size_t a = punto - 1;
                while (a > 0 && EsDigito(t[a - 1])) --a;
                ventana.Marcar(t, a, punto);
            }
            p = static_cast<const char*>(std::memchr(p + 1, '.', t.size() - punto - 1));
        }
        return;
    }
    for (std::size_t a = SiguienteCifra(t, 0); a < t.size();) {
        const std::size_t b = FinDeCorrida(t, a);
        ventana.Marcar(t, a, b);
        a = SiguienteCifra(t, b);
    }
}

}  // namespace

std::string EliminarNumeros(std::string Cadena, std::int32_t Numero) {
    Ventana ventana(Numero);
    const bool conBase = !ventana.SoloListas();  // steps a and c
    MarcarTexto(Cadena, ventana);
    char escrito[24];
    for (std::size_t k = ventana.Siguiente(0); k < kVentana; k = ventana.Siguiente(k + 1)) {
        const auto fin = std::to_chars(escrito, escrito + sizeof escrito, ventana.Valor(k)).ptr;
        const std::string_view numero(escrito, static_cast<std::size_t>(fin - escrito));
        const std::size_t largo = numero.size();
        auto buscar = [&](std::size_t desde) { return Cadena.find(numero.data(), desde, largo); };
        // The steps a, b and c of the rule (eliminar_numeros.h), each on the text the one before
        // left.
        if (conBase) {
            const std::size_t q = PrimeraQue(Cadena, numero, buscar(0), [&](std::size_t r) {
                return r > 0 && Cadena[r - 1] == ' ';
            });
            if (q != kNada) Quitar(Cadena, q - 1, largo + 1, ventana);
        }
        {
            const std::size_t q = PrimeraQue(Cadena, numero, buscar(0), [&](std::size_t r) {
                return std::string_view(Cadena).substr(r + largo, 2) == ". ";
            });
            if (q != kNada) Quitar(Cadena, q, largo + 2, ventana);
        }
        if (!conBase) continue;
        const std::size_t p = buscar(0);
        if (p != kNada && (p == 0 || (Cadena[p - 1] != '(' && !EsDigito(Cadena[p - 1]))))
            Quitar(Cadena, p, largo, ventana);
    }
    const std::size_t dobles = BuscarBlancos(Cadena, 2);
    if (dobles != kNada) Cadena.erase(dobles, 1);
    if (!Cadena.empty() && Cadena.front() == '1') Cadena.erase(0, 1);
    return Cadena;
}

}  // namespace ovrgen
