#include "preparar.h"

#include <string>

#include "linea.h"
#include "lineas_partidas.h"
#include "mensajes.h"
#include "utf8.h"
#include "utilidades_texto.h"

namespace ovrgen {

namespace {

// Windows-1252's characters between 0x80 and 0x9F, where Latin-1 has control codes.
struct Especial {
    char32_t codigo;
    char byte;
};

constexpr Especial kEspeciales[] = {
    {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'}, {0x2026, '\x85'},
    {0x2020, '\x86'}, {0x2021, '\x87'}, {0x02C6, '\x88'}, {0x2030, '\x89'}, {0x0160, '\x8A'},
    {0x2039, '\x8B'}, {0x0152, '\x8C'}, {0x017D, '\x8E'}, {0x2018, '\x91'}, {0x2019, '\x92'},
    {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2022, '\x95'}, {0x2013, '\x96'}, {0x2014, '\x97'},
    {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9A'}, {0x203A, '\x9B'}, {0x0153, '\x9C'},
    {0x017E, '\x9E'}, {0x0178, '\x9F'},
};

// What PDF-to-text output holds that Windows-1252 lacks, written with the characters it has.
struct Sustituto {
    char32_t codigo;
    std::string_view texto;
};

constexpr Sustituto kSustitutos[] = {
    // ligatures
    {0xFB00, "ff"},
    {0xFB01, "fi"},
    {0xFB02, "fl"},
    {0xFB03, "ffi"},
    {0xFB04, "ffl"},
    // relations
    {0x2264, "<="},
    {0x2265, ">="},
    {0x2260, "!="},
    // arrows
    {0x2190, "<-"},
    {0x2192, "->"},
    {0x2194, "<->"},
    {0x21D0, "<="},
    {0x21D2, "=>"},
    {0x21D4, "<=>"},
    // minus sign and hyphens
    {0x2212, "-"},
    {0x2010, "-"},
    {0x2011, "-"},
    // spaces of every width become a blank; zero-width ones vanish
    {0x00A0, " "},
    {0x2000, " "},
    {0x2001, " "},
    {0x2002, " "},
    {0x2003, " "},
    {0x2004, " "},
    {0x2005, " "},
    {0x2006, " "},
    {0x2007, " "},
    {0x2008, " "},
    {0x2009, " "},
    {0x200A, " "},
    {0x202F, " "},
    {0x205F, " "},
    {0x3000, " "},
    {0x200B, ""},
    {0x200C, ""},
    {0x200D, ""},
    {0x2060, ""},
    {0xFEFF, ""},
};

// Writes the prepared document: every byte given goes through here, so the line ends, the form
// feeds, the indentation and the padding are handled in one place whatever the input's encoding.
class Escritor {
public:
    explicit Escritor(DocumentoPreparado& documento) : d_(documento) {}

    void Byte(char c) {
        if (crPendiente_) {
            crPendiente_ = false;
            CerrarLinea();
            if (c == '\n') return;  // the LF of a CR LF pair
        }
        if (c == '\r') {
            crPendiente_ = true;  // a line end, alone or as the CR of CR LF
            return;
        }
        if (c == '\n') {
            CerrarLinea();
            return;
        }
        if (c == '\f') return;
        if (inicioDeLinea_ && (c == ' ' || c == '\t')) return;
        inicioDeLinea_ = false;
        d_.texto.push_back(c);
    }

    void Texto(std::string_view texto) {
        for (const char c : texto) Byte(c);
    }

    void Codigo(std::int64_t codigo) {
        if (codigo >= 0 && codigo < 0x80) return Byte(static_cast<char>(codigo));
        if (codigo >= 0xA1 && codigo <= 0xFF) return Byte(static_cast<char>(codigo));
        for (const Especial& e : kEspeciales)
            if (e.codigo == codigo) return Byte(e.byte);
        for (const Sustituto& s : kSustitutos)
            if (s.codigo == codigo) return Texto(s.texto);
        SinEquivalente();
    }

    // A character that Windows-1252 lacks, or bytes that are no character at all.
    void SinEquivalente() {
        Byte('?');
        ++d_.sinEquivalente;
        if (!d_.lineas.empty() && d_.lineas.back() == linea_) return;
        if (d_.lineas.size() < kLineasMostradas)
            d_.lineas.push_back(linea_);
        else
            d_.masLineas = true;
    }

    void Terminar() {
        if (crPendiente_)
            CerrarLinea();
        else
            QuitarRelleno();
        crPendiente_ = false;
    }

private:
    void CerrarLinea() {
        QuitarRelleno();
        d_.texto += "\r\n";
        inicioDeLinea_ = true;
        inicio_ = d_.texto.size();
        ++linea_;
    }

    // The line being written loses the blanks and tabs at its end, and those before its margin
    // number become one blank: layout-keeping text pads the margin number far to the right, and
    // the rules would keep that padding in unit names and descriptions.
    void QuitarRelleno() {
        std::string& t = d_.texto;
        const FinDeLinea f = LeerFin(std::string_view(t).substr(inicio_));
        t.resize(inicio_ + f.finMargen);
        if (f.TieneMargen() && f.finTexto > 0)
            t.replace(inicio_ + f.finTexto, f.inicioMargen - f.finTexto, 1, ' ');
    }

    DocumentoPreparado& d_;
    bool crPendiente_ = false;
    bool inicioDeLinea_ = true;
    std::size_t inicio_ = 0;  // where the line being written starts in the text
    std::size_t linea_ = 1;
};

bool EsUtf8Valido(std::string_view t) {
    for (std::size_t p = 0; p < t.size();) {
        if (static_cast<unsigned char>(t[p]) < 0x80) {
            ++p;
            continue;
        }
        if (LeerUtf8(t, p) < 0) return false;
    }
    return true;
}

void DesdeUtf8(std::string_view t, Escritor& escritor) {
    for (std::size_t p = 0; p < t.size();) {
        const std::int32_t codigo = LeerUtf8(t, p);
        if (codigo >= 0) {
            escritor.Codigo(codigo);
        } else {
            escritor.SinEquivalente();
            ++p;
        }
    }
}

void DesdeUtf16(std::string_view t, bool bigEndian, Escritor& escritor) {
    auto unidad = [&](std::size_t p) {
        const auto a = static_cast<unsigned char>(t[p]);
        const auto b = static_cast<unsigned char>(t[p + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t p = 0;
    for (; p + 2 <= t.size(); p += 2) {
        const int u = unidad(p);
        if (u >= 0xD800 && u <= 0xDBFF && p + 4 <= t.size()) {
            const int v = unidad(p + 2);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                escritor.Codigo(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                p += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            escritor.SinEquivalente();  // half of a pair, alone
        else
            escritor.Codigo(u);
    }
    if (p < t.size()) escritor.SinEquivalente();  // an odd byte at the end
}

}  // namespace

DocumentoPreparado Preparar(std::string_view bytes, const OpcionesPreparar& opciones) {
    DocumentoPreparado documento;
    // Room for the document and a sixteenth more, for CRs added to LF line ends, so that the text
    // does not grow by copying itself: grown as usual instead, --prepare on 2 MB generated
    // documents takes 72.3 against 68.4 million instructions on the guideline mix and 72.3 against
    // 68.4 million on the outcome-heavy mix (5.7 % more, callgrind), and on 100 MB documents a
    // peak of 247 against 192 MiB.
    documento.texto.reserve(bytes.size() + bytes.size() / 16);
    Escritor escritor(documento);
    if (bytes.substr(0, 2) == "\xFF\xFE") {
        DesdeUtf16(bytes.substr(2), false, escritor);
    } else if (bytes.substr(0, 2) == "\xFE\xFF") {
        DesdeUtf16(bytes.substr(2), true, escritor);
    } else if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        DesdeUtf8(bytes.substr(3), escritor);
    } else if (EsUtf8Valido(bytes)) {
        DesdeUtf8(bytes, escritor);
    } else {
        escritor.Texto(bytes);  // Windows-1252 already
    }
    escritor.Terminar();
    if (opciones.unirPartidas) documento.texto = UnirLineasPartidas(documento.texto);
    return documento;
}

std::string LineaSinEquivalente(const DocumentoPreparado& d) {
    if (d.sinEquivalente == 0) return {};
    std::string lineas;
    for (const std::size_t linea : d.lineas) {
        if (!lineas.empty()) lineas += ", ";
        lineas += std::to_string(linea);
    }
    if (d.masLineas) lineas += " and others";
    const bool uno = d.sinEquivalente == 1;
    return LineaAviso(std::to_string(d.sinEquivalente) +
                      (uno ? " character has" : " characters have") +
                      " no Windows-1252 equivalent and became '?' (line" +
                      (d.lineas.size() > 1 ? "s " : " ") + lineas + "); check " +
                      (uno ? "it" : "them") + " in the prepared document") +
           "\n";
}

}  // namespace ovrgen
