#include "texto_windows1252.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "clase_documento.h"
#include "linea.h"
#include "utf8.h"
#include "utilidades_texto.h"
#include "windows1252.h"

namespace ovrgen {

namespace {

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

// The bullets of word processors and their fonts. Word's Symbol and Wingdings fonts put their
// glyphs in the private-use area (U+F0B7 is Symbol's bullet), which no other font shows. An
// outer bullet becomes the bullet byte 0x95, an inner one the sub-item's "o"; where the layout
// keeps the indentation, the indentation decides the level instead (Maquetar).
struct Vineta {
    char32_t codigo;
    bool interior;
};

constexpr Vineta kVinetas[] = {
    {0x2022, false},  // bullet
    {0x25CF, false},  // black circle
    {0x25A0, false},  // black square
    {0x25AA, false},  // small black square
    {0x2023, false},  // triangular bullet
    {0x2043, false},  // hyphen bullet
    {0x25C6, false},  // black diamond
    {0x27A2, false},  // arrowhead
    {0x2756, false},  // black diamond minus white X
    {0xF0B7, false},  // Symbol: bullet
    {0xF06C, false},  // Wingdings: black circle
    {0xF06E, false},  // Wingdings: black square
    {0xF0A7, false},  // Wingdings: small black square
    {0xF076, false},  // Wingdings: black diamond minus white X
    {0xF0D8, false},  // Wingdings: arrowhead
    {0xF0FC, false},  // Wingdings: check mark
    {0x25E6, true},   // white bullet
    {0x25CB, true},   // white circle
    {0x25AB, true},   // small white square
    {0x25A1, true},   // white square
    {0xF06F, true},   // Wingdings: white square
};

// Whether Escritor::Byte only appends `c` once a line's text has begun: no line end, form feed,
// NUL or bullet.
bool Corriente(char c) {
    static constexpr auto kTabla = [] {
        std::array<bool, 256> tabla{};
        for (std::size_t k = 0; k < tabla.size(); ++k) tabla[k] = true;
        for (const char especial : {'\r', '\n', '\f', '\0', '\x95', '\x96'})
            tabla[static_cast<unsigned char>(especial)] = false;
        return tabla;
    }();
    return kTabla[static_cast<unsigned char>(c)];
}

// Writes the prepared document: every byte given goes through here, so the line ends, the form
// feeds, the indentation and the padding are handled in one place whatever the input's encoding.
class Escritor {
public:
    Escritor(DocumentoPreparado& documento, std::vector<Renglon>& renglones)
        : d_(documento), renglones_(renglones) {
        renglones_.emplace_back();
    }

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
        if (c == '\f') {
            renglones_.back().salto = true;
            return;
        }
        // A NUL is no text; written as it is, it could make the prepared document read as
        // UTF-16 the next time.
        if (c == '\0') return SinEquivalente();
        if (inicioDeLinea_ && (c == ' ' || c == '\t')) {
            ++renglones_.back().sangria;
            return;
        }
        inicioDeLinea_ = false;
        if ((c == '\x95' || c == '\x96') && AlPrincipio()) {
            renglones_.back().vineta = d_.texto.size() - inicio_;
            renglones_.back().interior = c == '\x96';  // an en dash used as a sub-item's bullet
            renglones_.back().glifo = c == '\x96' ? 0x2013 : 0x2022;
        }
        d_.texto.push_back(c);
    }

    // Whether a bullet written at this point stands at the start of its line's text, or after a
    // line number in the left margin however long (the layout takes off any such number, and the
    // bullet must then be known as one), and is the line's first. The line's bytes are looked at
    // once, however many bullets follow them.
    bool AlPrincipio() {
        if (renglones_.back().vineta != std::string_view::npos || conTexto_) return false;
        for (; revisado_ < d_.texto.size(); ++revisado_) {
            if (EsDigito(d_.texto[revisado_]) || EsBlanco(d_.texto[revisado_])) continue;
            conTexto_ = true;
            return false;
        }
        return true;
    }

    // Runs of bytes that Byte would only append, inside a line's text, are appended at once:
    // byte by byte, a whole run on 2 MB generated documents, whose advice's round prepares them,
    // takes 445.1 against 335.3 million instructions on the guideline mix and 563.6 against 452.5
    // million on the outcome-heavy mix (callgrind, at d06e23d), 33 % and 25 % more.
    void Texto(std::string_view texto) {
        for (std::size_t p = 0; p < texto.size();) {
            std::size_t q = p;
            if (!crPendiente_ && !inicioDeLinea_)
                while (q < texto.size() && Corriente(texto[q])) ++q;
            if (q == p) {
                Byte(texto[p++]);
                continue;
            }
            d_.texto.append(texto.data() + p, q - p);
            p = q;
        }
    }

    void Codigo(std::int64_t codigo) {
        if (codigo >= 0 && codigo < 0x80) return Byte(static_cast<char>(codigo));
        if (codigo >= 0xA1 && codigo <= 0xFF) return Byte(static_cast<char>(codigo));
        for (const Vineta& v : kVinetas) {
            if (v.codigo != codigo) continue;
            if (!v.interior) {
                const bool principio = AlPrincipio();
                Byte('\x95');
                if (principio) renglones_.back().glifo = v.codigo;
                return;
            }
            if (!AlPrincipio()) return SinEquivalente();
            renglones_.back().vineta = d_.texto.size() - inicio_;
            renglones_.back().interior = true;
            renglones_.back().glifo = v.codigo;
            return Byte('o');
        }
        const int especial =
            codigo >= 0 && codigo <= 0x10FFFF ? ByteWindows1252(static_cast<char32_t>(codigo)) : -1;
        if (especial >= 0) return Byte(static_cast<char>(especial));
        for (const Sustituto& s : kSustitutos)
            if (s.codigo == codigo) return Texto(s.texto);
        SinEquivalente();
    }

    // A character that Windows-1252 lacks, or bytes that are no character at all.
    void SinEquivalente() {
        Byte('?');
        ++d_.sinEquivalente;
        d_.lineas.Anotar(linea_);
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
        revisado_ = inicio_;
        conTexto_ = false;
        ++linea_;
        renglones_.emplace_back();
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
    std::vector<Renglon>& renglones_;  // one for each line begun
    bool crPendiente_ = false;
    bool inicioDeLinea_ = true;
    std::size_t inicio_ = 0;  // where the line being written starts in the text
    // AlPrincipio's look at the line: how far it has read it, and whether a byte other than a
    // digit or a blank stood there.
    std::size_t revisado_ = 0;
    bool conTexto_ = false;
    std::size_t linea_ = 1;
};

void DesdeUtf8(std::string_view t, Escritor& escritor) {
    for (std::size_t p = 0; p < t.size();) {
        // A run of ASCII is its own Windows-1252.
        std::size_t q = p;
        while (q < t.size() && static_cast<unsigned char>(t[q]) < 0x80) ++q;
        if (q > p) {
            escritor.Texto(t.substr(p, q - p));
            p = q;
            continue;
        }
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

std::vector<Renglon> EscribirWindows1252(std::string_view bytes, DocumentoPreparado& documento) {
    // Room for the document and a sixteenth more, for CRs added to LF line ends, so that the text
    // does not grow by copying itself: grown as usual instead, --prepare on 100 MB documents
    // reaches a peak of 247 against 192 MiB. This is a memory bound: in instructions it gains
    // less than 1 % (a whole run on 2 MB generated documents takes 337.3 against 335.3 million on
    // the guideline mix and 456.4 against 452.5 on the outcome-heavy mix, callgrind, at d06e23d).
    documento.texto.reserve(bytes.size() + bytes.size() / 16);
    std::vector<Renglon> renglones;
    Escritor escritor(documento, renglones);
    const Utf16SinMarca sinMarca = Utf16SinMarcaDe(bytes);
    if (sinMarca != Utf16SinMarca::No) {
        DesdeUtf16(bytes, sinMarca == Utf16SinMarca::BigEndian, escritor);
    } else if (bytes.substr(0, 2) == "\xFF\xFE") {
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
    // "ÿþ" or "þÿ" at the start would read as a UTF-16 byte-order mark the next time.
    std::string& t = documento.texto;
    if (t.substr(0, 2) == "\xFF\xFE" || t.substr(0, 2) == "\xFE\xFF") {
        t[0] = '?';
        ++documento.sinEquivalente;
        if (documento.lineas.Primera() != 1) {
            ListaLineas conLaPrimera;
            conLaPrimera.Anotar(1);
            for (std::size_t k = 0; k < documento.lineas.cuantas && k < 2; ++k)
                conLaPrimera.Anotar(documento.lineas.primeras[k]);
            conLaPrimera.cuantas = documento.lineas.cuantas + 1;
            documento.lineas = conLaPrimera;
        }
    }
    return renglones;
}

}  // namespace ovrgen
