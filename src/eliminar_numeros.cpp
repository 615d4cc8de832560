#include "eliminar_numeros.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "text_utils.h"

namespace ovrgen {

std::string EliminarNumeros(std::string Cadena, std::int32_t Numero) {
    CorridasDeCifras cifras;
    cifras.Leer(Cadena);
    EliminarNumerosEn(Cadena, Numero, cifras);
    return Cadena;
}

namespace {

// Writes the decimal text of `i` into `buffer` (at least 20 bytes) and returns the view of it.
std::string_view EscribirEntero(std::int64_t i, char* buffer) {
    const auto resultado = std::to_chars(buffer, buffer + 20, i);
    return {buffer, static_cast<std::size_t>(resultado.ptr - buffer)};
}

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

// The number of decimal digits of `valor`, its minus sign left out.
std::size_t Cifras(std::int64_t valor) {
    std::size_t cifras = 1;
    for (std::uint64_t v = valor < 0 ? 0 - static_cast<std::uint64_t>(valor)
                                     : static_cast<std::uint64_t>(valor);
         v >= 10; v /= 10)
        ++cifras;
    return cifras;
}

// A run of digits, [inicio, fin).
struct Corrida {
    std::size_t inicio;
    std::size_t fin;
};

Corrida Extender(std::string_view t, std::size_t inicio) {
    std::size_t fin = inicio;
    while (fin < t.size() && EsDigito(t[fin])) ++fin;
    return {inicio, fin};
}

// The candidates of one EliminarNumeros call, and which of them may still be removed. Trying all
// 80 with three searches each is what makes the stripping slow, and most of them cannot occur:
// a candidate is only worth trying when its text stands in the description.
class Candidatos {
public:
    // `soloListas`: only list numbers ("<i>. ") can go, so only those are marked.
    Candidatos(std::int64_t desde, bool soloListas)
        : desde_(desde),
          soloListas_(soloListas),
          cifrasMinimas_(desde > 0 ? Cifras(desde) : 1),
          cifrasMaximas_(std::max(Cifras(desde), Cifras(desde + kEncima + kDebajo))) {}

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

    // Marks every candidate whose decimal text occurs within the digit run [a, b) of `texto`, or
    // with its minus sign right before it. That text is a run of digits without a leading zero
    // (or "0"), so the candidates are found among the prefixes of the run's tails.
    void Marcar(std::string_view texto, Corrida c) {
        // A list number ends its run, since ". " follows it.
        if (soloListas_ && texto.substr(c.fin, 2) != ". ") return;
        if (c.inicio > 0 && texto[c.inicio - 1] == '-') MarcarPrefijos(texto, c.inicio, c.fin, -1);
        // A text of fewer digits than the smallest candidate cannot be one.
        for (std::size_t s = c.inicio; s < c.fin && c.fin - s >= cifrasMinimas_; ++s)
            MarcarPrefijos(texto, s, c.fin, 1);
    }

private:
    // The candidates among the numbers whose digits start at `s` and end within the run ending
    // at `b`. No candidate has more than cifrasMaximas_ digits (10 at most), which also keeps
    // the value from overflowing.
    void MarcarPrefijos(std::string_view texto, std::size_t s, std::size_t b, int signo) {
        if (texto[s] == '0') {
            if (signo > 0) MarcarSiCabe(0, texto, s + 1);
            return;
        }
        const std::size_t fin = b - s > cifrasMaximas_ ? s + cifrasMaximas_ : b;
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

    std::int64_t desde_;
    bool soloListas_;
    std::size_t cifrasMinimas_;
    std::size_t cifrasMaximas_;
    std::uint64_t bits_[2] = {0, 0};
};

constexpr std::size_t kNada = std::string::npos;

// A candidate's text: its digits, and whether a minus sign leads them.
struct TextoNumero {
    std::string_view cifras;
    bool negativo;
};

bool EmpiezaCorridaCon(std::string_view t, Corrida c, std::string_view cifras) {
    return c.fin - c.inicio >= cifras.size() && t.compare(c.inicio, cifras.size(), cifras) == 0;
}

// Where the digits of an occurrence of the number start, and so where its minus sign stands.
// A negative number's digits open a run, with the sign right before them.
bool SignoAntes(std::string_view t, Corrida c) { return c.inicio > 0 && t[c.inicio - 1] == '-'; }

// The searches of the three steps, made on the runs instead of the text: every occurrence of a
// number's digits lies inside one run, so the first run that holds a match holds the first one.
class Pasos {
public:
    Pasos(std::string& texto, CorridasDeCifras& corridas) : t_(texto), c_(corridas.inicios) {}

    // Step a: the first " <i>". The digits open a run with a blank (or the sign) before them.
    std::size_t BuscarConBlanco(const TextoNumero& n) const {
        const std::size_t antes = n.negativo ? 2 : 1;
        for (const std::size_t inicio : c_) {
            const Corrida c = Extender(t_, inicio);
            if (c.inicio < antes || !EmpiezaCorridaCon(t_, c, n.cifras)) continue;
            if (n.negativo && t_[c.inicio - 1] != '-') continue;
            if (t_[c.inicio - antes] == ' ') return c.inicio - antes;
        }
        return kNada;
    }

    // Step b: the first "<i>. ". ". " is no digit, so the digits end a run.
    std::size_t BuscarConPunto(const TextoNumero& n) const {
        const std::size_t largo = n.cifras.size();
        for (const std::size_t inicio : c_) {
            const Corrida c = Extender(t_, inicio);
            if (c.fin - c.inicio < largo || t_.compare(c.fin - largo, largo, n.cifras) != 0)
                continue;
            if (t_.compare(c.fin, 2, ". ") != 0) continue;
            if (!n.negativo) return c.fin - largo;
            if (c.fin - c.inicio == largo && SignoAntes(t_, c)) return c.inicio - 1;
        }
        return kNada;
    }

    // Step c: the first "<i>" anywhere, or npos. Inside a run it has a digit before it.
    std::size_t BuscarSuelto(const TextoNumero& n) const {
        for (const std::size_t inicio : c_) {
            const Corrida c = Extender(t_, inicio);
            if (n.negativo) {
                if (SignoAntes(t_, c) && EmpiezaCorridaCon(t_, c, n.cifras)) return c.inicio - 1;
                continue;
            }
            const std::size_t pos =
                std::string_view(t_).substr(c.inicio, c.fin - c.inicio).find(n.cifras);
            if (pos != kNada) return c.inicio + pos;
        }
        return kNada;
    }

    // Removes `largo` bytes at `pos` and brings the runs up to date: the runs that touched the
    // removed bytes are read again from the text, since the bytes on both sides of the cut now
    // meet and may join two runs; those after it move back. Returns the first run read again
    // and one past the last, for the caller to mark what they now hold.
    std::pair<std::size_t, std::size_t> Quitar(std::size_t pos, std::size_t largo) {
        // The runs that touch the removed bytes or end right before them, in the text as it was:
        // the last run that starts before the cut, when it reaches it, and those that start in it
        // or right after it.
        const auto primero = std::lower_bound(c_.begin(), c_.end(), pos);
        const auto pasado = std::upper_bound(primero, c_.end(), pos + largo);
        auto j0 = static_cast<std::size_t>(primero - c_.begin());
        const auto j1 = static_cast<std::size_t>(pasado - c_.begin());
        if (j0 > 0 && Extender(t_, c_[j0 - 1]).fin >= pos) --j0;
        std::size_t desde = pos;
        std::size_t hasta = pos;
        if (j1 > j0) {
            desde = std::min(desde, c_[j0]);
            // The end of the last of them after the cut: the cut itself if it took that end.
            const std::size_t fin = Extender(t_, c_[j1 - 1]).fin;
            if (fin > pos + largo) hasta = fin - largo;
        }
        t_.erase(pos, largo);
        // Read the window again. Removing bytes never puts a non-digit between two digits, so
        // it holds no more runs than before and they fit in the places of the old ones.
        std::size_t k = j0;
        for (std::size_t a = desde; a < hasta;) {
            while (a < hasta && !EsDigito(t_[a])) ++a;
            if (a >= hasta) break;
            c_[k++] = a;
            a = Extender(t_, a).fin;
        }
        for (std::size_t m = j1; m < c_.size(); ++m) c_[m] -= largo;
        c_.erase(c_.begin() + static_cast<std::ptrdiff_t>(k),
                 c_.begin() + static_cast<std::ptrdiff_t>(j1));
        return {j0, k};
    }

private:
    std::string& t_;
    std::vector<std::size_t>& c_;
};

}  // namespace

void CorridasDeCifras::Leer(std::string_view texto) {
    inicios.clear();
    const std::size_t n = texto.size();
    for (std::size_t a = SiguienteDigito(texto, 0); a < n; a = SiguienteDigito(texto, a)) {
        std::size_t b = a + 1;
        while (b < n && EsDigito(texto[b])) ++b;
        inicios.push_back(a);
        a = b;
    }
}

namespace {

// Removes the first "  " (one of its blanks goes) and then a leading "1", keeping the runs.
void LimpiezaFinal(Pasos& pasos, const std::string& texto) {
    const std::size_t dobles = BuscarBlancos(texto, 2);
    if (dobles != kNada) pasos.Quitar(dobles, 1);
    if (!texto.empty() && texto.front() == '1') pasos.Quitar(0, 1);
}

}  // namespace

void EliminarNumerosEn(std::string& Cadena, std::int32_t Numero, CorridasDeCifras& cifras) {
    const bool conBase = Numero > 1;  // steps a and c only act around a real base number
    Candidatos candidatos(std::int64_t{Numero} - kDebajo, !conBase);
    for (const std::size_t inicio : cifras.inicios)
        candidatos.Marcar(Cadena, Extender(Cadena, inicio));
    Pasos pasos(Cadena, cifras);
    // After a removal the re-read runs may hold numbers that were not there before, and the run
    // that ends just before the cut may now be followed by ". ": a list number made by the join.
    auto quitar = [&](std::size_t pos, std::size_t largo) {
        auto [desde, hasta] = pasos.Quitar(pos, largo);
        if (desde > 0 && Extender(Cadena, cifras.inicios[desde - 1]).fin + 2 >= pos) --desde;
        for (std::size_t j = desde; j < hasta; ++j)
            candidatos.Marcar(Cadena, Extender(Cadena, cifras.inicios[j]));
    };
    char texto[24];  // the candidate's text, rendered once for its three steps
    for (std::size_t k = candidatos.Siguiente(0); k < kCandidatos;
         k = candidatos.Siguiente(k + 1)) {
        const std::string_view escrito = EscribirEntero(candidatos.Valor(k), texto);
        const bool negativo = escrito.front() == '-';
        const TextoNumero n{escrito.substr(negativo ? 1 : 0), negativo};
        if (conBase) {
            const std::size_t pos = pasos.BuscarConBlanco(n);
            if (pos != kNada) quitar(pos, escrito.size() + 1);
        }
        const std::size_t pos = pasos.BuscarConPunto(n);
        if (pos != kNada) quitar(pos, escrito.size() + 2);
        if (conBase) {
            // Step c: the bare number goes unless an opening parenthesis or a digit stands
            // right before it.
            const std::size_t suelto = pasos.BuscarSuelto(n);
            if (suelto != kNada &&
                (suelto == 0 || (Cadena[suelto - 1] != '(' && !EsDigito(Cadena[suelto - 1]))))
                quitar(suelto, escrito.size());
        }
    }
    LimpiezaFinal(pasos, Cadena);
}

}  // namespace ovrgen
