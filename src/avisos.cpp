#include "avisos.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "consola.h"
#include "driver.h"
#include "preparar.h"

namespace ovrgen {

namespace {

constexpr std::string_view kPrefijo = "ovrgen: warning: ";
constexpr std::string_view kPreparar =
    "run 'ovrgen --prepare vx4417-strawman.txt > prepared.txt' and use prepared.txt as "
    "vx4417-strawman.txt";

// A UTF-16 document shows itself in its first lines; the search for NUL bytes stops after these.
constexpr std::size_t kBytesParaNul = 1 << 16;

bool EsLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A NUL between two ASCII letters: the high or low half of UTF-16 text.
bool TieneNulEntreLetras(std::string_view l) {
    for (const char* p = static_cast<const char*>(std::memchr(l.data(), 0, l.size()));
         p != nullptr;) {
        const std::size_t k = static_cast<std::size_t>(p - l.data());
        if (k > 0 && k + 1 < l.size() && EsLetraAscii(l[k - 1]) && EsLetraAscii(l[k + 1]))
            return true;
        p = static_cast<const char*>(std::memchr(p + 1, 0, l.size() - k - 1));
    }
    return false;
}

// The position of the first byte of 0x80 or above, or the size; eight bytes a look.
std::size_t PrimerByteAlto(std::string_view l) {
    std::size_t k = 0;
    for (; k + 8 <= l.size(); k += 8) {
        std::uint64_t ocho;
        std::memcpy(&ocho, l.data() + k, 8);
        if (ocho & 0x8080808080808080u) break;
    }
    while (k < l.size() && static_cast<unsigned char>(l[k]) < 0x80) ++k;
    return k;
}

// What the rules would take, were it not for a form feed in front: a unit header with a short
// area code of letters, a bullet (Windows-1252 or UTF-8), or a numbered outcome. A running header
// or a page number, which page-layout text puts after each page break, is none of these.
bool TomariaLaRegla(std::string_view l) {
    const std::size_t barra = l.substr(0, 4).find('/');
    if (barra != std::string_view::npos && barra > 0) {
        bool codigo = true;
        for (std::size_t k = 0; k < barra; ++k) codigo = codigo && EsLetraAscii(l[k]);
        if (codigo) return true;
    }
    if (!l.empty() && l[0] == '\x95') return true;
    if (l.substr(0, 3) == "\xE2\x80\xA2") return true;
    std::size_t cifras = 0;
    while (cifras < l.size() && cifras < 4 && l[cifras] >= '0' && l[cifras] <= '9') ++cifras;
    return cifras > 0 && cifras < 4 && cifras < l.size() && l[cifras] == '.' && l.size() >= 19;
}

// The tag that ends an outcome line, before its margin number: «[Familiarity]» in «2. Explain
// coupling. [Familiarity] 16». Letters, blanks, commas and hyphens only, so that a reviewer's
// remark, a reference or a tier marker is not taken for a level. Empty when there is none.
std::string_view EtiquetaFinal(std::string_view l) {
    std::size_t fin = l.size();
    while (fin > 0 && (l[fin - 1] == ' ' || l[fin - 1] == '\r')) --fin;
    while (fin > 0 && l[fin - 1] >= '0' && l[fin - 1] <= '9') --fin;
    while (fin > 0 && l[fin - 1] == ' ') --fin;
    if (fin == 0 || l[fin - 1] != ']') return {};
    const std::size_t abre = l.rfind('[', fin - 1);
    if (abre == std::string_view::npos || abre == 0 || l[abre - 1] != ' ') return {};
    const std::string_view dentro = l.substr(abre + 1, fin - abre - 2);
    if (dentro.empty() || dentro.size() > 40 || !EsLetraAscii(dentro[0])) return {};
    for (const char c : dentro)
        if (!EsLetraAscii(c) && c != ' ' && c != ',' && c != '-') return {};
    if (dentro == "Elective" || dentro == "elective") return {};
    return l.substr(abre, fin - abre);
}

std::string Contar(std::size_t n, std::string_view uno, std::string_view varios) {
    return std::to_string(n) + " " + std::string(n == 1 ? uno : varios);
}

}  // namespace

void ObservadorAvisos::VerDespacio(std::string_view l) {
    if (primeraLinea_) {
        primeraLinea_ = false;
        if (l.substr(0, 2) == "\xFF\xFE" || l.substr(0, 2) == "\xFE\xFF") utf16_ = true;
        if (l.substr(0, 3) == "\xEF\xBB\xBF") marcaUtf8_ = true;
    }
    if (l.empty()) return;
    if (!utf16_ && bytesVistosNul_ < kBytesParaNul) {
        bytesVistosNul_ += l.size();
        utf16_ = TieneNulEntreLetras(l);
    }
    // A Windows-1252 document stops this at its first bullet or curly quote.
    if (utf8Valido_) {
        for (std::size_t k = PrimerByteAlto(l); k < l.size();) {
            if (static_cast<unsigned char>(l[k]) < 0x80) {
                ++k;
            } else if (LeerUtf8(l, k) >= 0) {
                utf8Multibyte_ = true;
            } else {
                utf8Valido_ = false;
                break;
            }
        }
    }
    codificacionVista_ = !utf8Valido_ && (utf16_ || bytesVistosNul_ >= kBytesParaNul);
    // Most lines begin with a letter, a digit, "[" or a bullet, and are done here.
    if (static_cast<unsigned char>(l[0]) > ' ') {
        ++noVacias_;
        return;
    }
    std::size_t p = 0;
    while (p < l.size() && l[p] == '\f') ++p;
    const std::size_t texto = l.find_first_not_of(" \t\r", p);
    if (texto == std::string_view::npos) return;  // nothing but page breaks and blanks
    ++noVacias_;
    if (texto > p && (l[p] == ' ' || l[p] == '\t')) ++sangradas_;
    if (p > 0 && TomariaLaRegla(l.substr(texto))) ++saltosDePagina_;
}

void ObservadorAvisos::ResultadoSinNivel(std::string_view linea) {
    const std::string_view etiqueta = EtiquetaFinal(linea);
    if (etiqueta.empty()) return;
    if (etiquetasDesconocidas_++ == 0) primeraEtiqueta_ = std::string(etiqueta);
}

std::vector<std::string> ObservadorAvisos::Avisos(bool hayFilas) const {
    std::vector<std::string> avisos;
    auto avisar = [&](const std::string& texto) {
        avisos.push_back(std::string(kPrefijo) + texto);
    };
    if (utf16_) {
        avisar(
            "vx4417-strawman.txt is UTF-16 text, not Windows-1252, so none of its lines can be "
            "recognised; " +
            std::string(kPreparar));
    } else if (marcaUtf8_ || (utf8Valido_ && utf8Multibyte_)) {
        avisar(
            "vx4417-strawman.txt is UTF-8 text, not Windows-1252, so its bullets and other "
            "non-ASCII characters will not be recognised; " +
            std::string(kPreparar));
    }
    if (saltosDePagina_ > 0) {
        avisar(Contar(saltosDePagina_, "line begins", "lines begin") +
               " with a form feed (a page break) in front of a unit header, bullet topic or "
               "numbered outcome, which is then lost or misread; " +
               std::string(kPreparar) + ", which removes form feeds");
    }
    if (sangradas_ * 2 > noVacias_) {
        avisar(
            "most lines begin with blanks or tabs, so unit headers, bullet topics and "
            "numbered outcomes among them are not recognised; " +
            std::string(kPreparar) + ", which removes the indentation");
    }
    if (etiquetasDesconocidas_ > 0) {
        avisar(
            Contar(etiquetasDesconocidas_, "learning outcome carries", "learning outcomes carry") +
            " a tag that is not a known level, such as " + primeraEtiqueta_ +
            ", so the level of the outcome before carried over; tag outcomes [Knowledge], "
            "[Comprehension], [Application], [Evaluation] or [Application, Evaluation]");
    }
    if (!hayFilas) {
        avisar(
            "no knowledge unit was recognised, so OvrGen.csv holds its header line alone; a "
            "unit starts with a line such as 'SE/Software Design' and its rows with a "
            "'Topics:' line (see 'man ovrgen')");
    }
    return avisos;
}

void MostrarAvisos(const std::vector<std::string>& avisos) {
    for (const std::string& aviso : avisos) {
        std::fputs(aviso.c_str(), stderr);
        std::fputc('\n', stderr);
    }
    if (avisos.empty()) return;
    std::fflush(stderr);
    NotarMensaje();
}

std::vector<std::string> AvisosDeDocumento(std::string_view documento) {
    EstadoParser estado;
    ObservadorAvisos observador;
    estado.avisos = &observador;
    DivisorLineas divisor(estado);
    divisor.Agregar(documento);
    divisor.Terminar();
    return observador.Avisos(!estado.ListaCSV.empty());
}

}  // namespace ovrgen
