#include "preparar.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
// What the writing learns of a line before it takes off the indentation and the page breaks.
struct Renglon {
    std::size_t sangria = 0;                      // blanks and tabs before its first byte
    bool salto = false;                           // a form feed stood in it: it begins a page
    std::size_t vineta = std::string_view::npos;  // where a bullet stands, among its first bytes
    bool interior = false;                        // that bullet is an inner one...
    char32_t glifo = 0;                           // ...and its character
};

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
    // line number in the left margin, and is the line's first.
    bool AlPrincipio() const {
        if (renglones_.back().vineta != std::string_view::npos) return false;
        for (std::size_t k = inicio_; k < d_.texto.size(); ++k)
            if (!EsDigito(d_.texto[k]) && !EsBlanco(d_.texto[k])) return false;
        return d_.texto.size() - inicio_ < 12;
    }

    // Runs of bytes that Byte would only append, inside a line's text, are appended at once:
    // byte by byte, --prepare on 2 MB generated documents takes 158.3 against 79.4 million
    // instructions on the guideline mix and 157.3 against 77.3 million on the outcome-heavy mix
    // (callgrind).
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

// UTF-16 without a byte-order mark: in ASCII text every other byte is NUL. The first pairs tell,
// and the order of the NUL tells which byte comes first.
enum class Utf16 { No, LittleEndian, BigEndian };

Utf16 Utf16SinMarca(std::string_view t) {
    const std::size_t pares = std::min<std::size_t>(t.size() / 2, 512);
    if (pares < 2) return Utf16::No;
    std::size_t bajos = 0;  // a byte, then a NUL
    std::size_t altos = 0;  // a NUL, then a byte
    for (std::size_t k = 0; k < pares; ++k) {
        const bool a = t[2 * k] == '\0';
        const bool b = t[2 * k + 1] == '\0';
        if (!a && b) ++bajos;
        if (a && !b) ++altos;
    }
    if (bajos * 4 >= pares * 3) return Utf16::LittleEndian;
    if (altos * 4 >= pares * 3) return Utf16::BigEndian;
    return Utf16::No;
}

// A line of the prepared document while its layout is worked on. Its text is a view into the
// written document until a change needs a copy of its own (Cambiar): a string for every line,
// --prepare on 2 MB generated documents takes 79.4 against 65.5 million instructions on the
// guideline mix and 77.3 against 64.8 million on the outcome-heavy mix (callgrind).
struct Fila {
    std::string_view texto;
    std::unique_ptr<std::string> propio;  // the text changed, where `texto` looks once changed
    bool fin = false;                     // it ends in CR LF
    Renglon renglon;
    bool quitada = false;  // emptied: a running header or footer, or a number alone
};

// The text of `f` as a string of its own, to be changed; `f.texto` must be set to it afterwards.
// The string stays where it is when the line moves.
std::string& Cambiar(Fila& f) {
    std::string copia(f.texto);
    if (!f.propio)
        f.propio = std::make_unique<std::string>(std::move(copia));
    else
        *f.propio = std::move(copia);
    return *f.propio;
}

bool SoloCifras(std::string_view t) {
    if (t.empty()) return false;
    for (const char c : t)
        if (!EsDigito(c)) return false;
    return true;
}

std::string_view SinBlancos(std::string_view t) {
    while (!t.empty() && EsBlanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && EsBlanco(t.back())) t.remove_suffix(1);
    return t;
}

// A line that holds a page number only: «3», «- 3 -», «-3-», «Page 3», «Page 3 of 40», «3/40».
// `solo` tells whether a number alone counts, which it does only at a page's edge.
bool EsNumeroDePagina(std::string_view t, bool solo) {
    // A page number has four digits at most: --renumber's margin numbers have six.
    const auto pocasCifras = [](std::string_view n) { return SoloCifras(n) && n.size() <= 4; };
    t = SinBlancos(t);
    if (pocasCifras(t)) return solo;
    bool marca = false;
    for (const std::string_view pagina : {"Page ", "page ", "PAGE "}) {
        if (t.substr(0, pagina.size()) != pagina) continue;
        t = SinBlancos(t.substr(pagina.size()));
        marca = true;
    }
    const auto guion = [](char c) { return c == '-' || c == '\x96' || c == '\x97'; };
    if (!marca && t.size() >= 3 && guion(t.front()) && guion(t.back())) {
        t = SinBlancos(t.substr(1, t.size() - 2));
        return pocasCifras(t);
    }
    std::size_t cifras = 0;
    while (cifras < t.size() && EsDigito(t[cifras])) ++cifras;
    if (cifras == 0 || cifras > 4) return false;
    std::string_view resto = SinBlancos(t.substr(cifras));
    if (resto.empty()) return marca;
    if (resto.substr(0, 3) == "of ")
        resto = resto.substr(3);
    else if (resto.front() == '/')
        resto = resto.substr(1);
    else
        return false;
    return pocasCifras(SinBlancos(resto));
}

// What a running header or footer keeps from page to page: its text, digits aside, one blank
// between words.
std::string SinCifras(std::string_view t) {
    std::string s;
    for (const char c : t) {
        if (EsDigito(c)) continue;
        if (EsBlanco(c) && (s.empty() || s.back() == ' ')) continue;
        s += EsBlanco(c) ? ' ' : c;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A line that a rule reads (an element, a unit header, a bracket, the topics heading) or a heading
// such as «Learning Outcomes:» is never taken for a running header or footer.
bool PuedeSerCabecera(std::string_view t) {
    const Linea l = LeerLinea(t);
    return !l.EsElemento() && !l.unidad && l.comienzo != Comienzo::Corchete &&
           l.comienzo != Comienzo::Topicos && l.Final() != ':';
}

// Running headers and footers: page numbers (a number alone only at a page's edge), and the lines
// at a page's edge (its first two and last two lines with text) whose text, digits aside, recurs at
// the edge of at least two pages and half of them. Pages start at a form feed. They are emptied, so
// that an element cut by a page break comes back together and no row is made of them.
void QuitarCabeceras(std::vector<Fila>& filas) {
    std::vector<std::size_t> inicios;  // the first line of each page
    for (std::size_t k = 0; k < filas.size(); ++k)
        if (k == 0 || filas[k].renglon.salto) inicios.push_back(k);
    std::vector<std::vector<std::size_t>> bordes(inicios.size());
    for (std::size_t p = 0; p < inicios.size(); ++p) {
        const std::size_t fin = p + 1 < inicios.size() ? inicios[p + 1] : filas.size();
        std::vector<std::size_t> conTexto;
        for (std::size_t k = inicios[p]; k < fin; ++k)
            if (!filas[k].texto.empty()) conTexto.push_back(k);
        for (std::size_t j = 0; j < conTexto.size(); ++j)
            if (j < 2 || j + 2 >= conTexto.size()) bordes[p].push_back(conTexto[j]);
    }
    const bool paginas = inicios.size() > 1;
    std::vector<std::pair<std::string, std::size_t>> vistas;  // a text and how many pages
    for (const auto& borde : bordes) {
        std::vector<std::string> enLaPagina;
        for (const std::size_t k : borde) {
            if (!PuedeSerCabecera(filas[k].texto)) continue;
            std::string clave = SinCifras(filas[k].texto);
            if (clave.size() < 3 ||
                std::find(enLaPagina.begin(), enLaPagina.end(), clave) != enLaPagina.end())
                continue;
            enLaPagina.push_back(clave);
            auto vista = std::find_if(vistas.begin(), vistas.end(),
                                      [&](const auto& v) { return v.first == clave; });
            if (vista == vistas.end())
                vistas.emplace_back(std::move(clave), 1);
            else
                ++vista->second;
        }
    }
    const std::size_t minimo = std::max<std::size_t>(2, (inicios.size() + 1) / 2);
    const auto recurrente = [&](std::string_view texto) {
        if (!paginas || !PuedeSerCabecera(texto)) return false;
        const std::string clave = SinCifras(texto);
        for (const auto& v : vistas)
            if (v.first == clave) return v.second >= minimo;
        return false;
    };
    // A number alone at a page's edge is its page number when it is no larger than the pages are
    // many, and a few more; a larger one is a line number or text.
    const auto numeroDePagina = [&](std::string_view t) {
        t = SinBlancos(t);
        if (!SoloCifras(t)) return EsNumeroDePagina(t, false);
        return t.size() <= 5 && std::stoul(std::string(t)) <= inicios.size() + 10;
    };
    for (std::size_t p = 0; p < bordes.size(); ++p)
        for (const std::size_t k : bordes[p])
            if ((paginas && numeroDePagina(filas[k].texto)) || recurrente(filas[k].texto))
                filas[k].quitada = true;
    for (Fila& f : filas)
        if (!f.quitada && EsNumeroDePagina(f.texto, false)) f.quitada = true;
    for (Fila& f : filas)
        if (f.quitada) f.texto = {};
}

// The length of a line number in the left margin at the start of `t`, with the blanks after it:
// digits, then blanks, then text; 0 when there is none.
std::size_t NumeroIzquierdo(std::string_view t) {
    std::size_t cifras = 0;
    while (cifras < t.size() && EsDigito(t[cifras])) ++cifras;
    if (cifras == 0 || cifras == t.size() || !EsBlanco(t[cifras])) return 0;
    std::size_t texto = cifras;
    while (texto < t.size() && EsBlanco(t[texto])) ++texto;
    return texto == t.size() ? 0 : texto;
}

// Whether most lines with text begin with a line number (NumeroIzquierdo); `lineas` are
// std::string or std::string_view.
template <typename Lineas>
bool HayNumerosIzquierdos(const Lineas& lineas) {
    std::size_t conTexto = 0;
    std::size_t numeradas = 0;
    for (const auto& linea : lineas) {
        const std::string_view t = linea;
        if (t.empty() || SoloCifras(t)) continue;
        ++conTexto;
        if (NumeroIzquierdo(t) > 0) ++numeradas;
    }
    return numeradas >= 3 && numeradas * 2 > conTexto;
}

std::vector<std::string_view> LineasDe(std::string_view texto) {
    std::vector<std::string_view> lineas;
    for (std::size_t desde = 0; desde < texto.size();) {
        std::size_t fin = texto.find("\r\n", desde);
        if (fin == std::string_view::npos) fin = texto.size();
        lineas.push_back(texto.substr(desde, fin - desde));
        desde = fin + 2;
    }
    return lineas;
}

bool HayNumerosIzquierdos(const std::vector<Fila>& filas) {
    std::vector<std::string_view> lineas;
    lineas.reserve(filas.size());
    for (const Fila& f : filas) lineas.push_back(f.texto);
    return HayNumerosIzquierdos(lineas);
}

// Line numbers in the left margin, as a word processor prints them: when most lines with text
// begin with a number and blanks, the numbers are taken off, and a number alone is an empty line
// that was numbered. True when they were taken off.
bool QuitarNumerosIzquierdos(std::vector<Fila>& filas) {
    if (!HayNumerosIzquierdos(filas)) return false;
    for (Fila& f : filas) {
        if (SoloCifras(f.texto)) {
            f.texto = {};
            f.quitada = true;
            continue;
        }
        const std::size_t largo = NumeroIzquierdo(f.texto);
        if (largo == 0) continue;
        f.texto.remove_prefix(largo);
        f.renglon.sangria += largo;
        if (f.renglon.vineta != std::string_view::npos) {
            if (f.renglon.vineta >= largo)
                f.renglon.vineta -= largo;
            else
                f.renglon.vineta = std::string_view::npos;
        }
    }
    return true;
}

// The blanks and tabs at `desde` of `t` become one blank.
void UnBlanco(std::string& t, std::size_t desde) {
    std::size_t hasta = desde;
    while (hasta < t.size() && EsBlanco(t[hasta])) ++hasta;
    t.replace(desde, hasta - desde, hasta < t.size() ? 1 : 0, ' ');
}

// The starts that the rules read: a bullet becomes the bullet byte 0x95 or the sub-item's "o",
// the blanks after each become one, and a list number gets its one blank («10.Evaluate» too). Where
// the layout keeps the indentation and the bullets stand at more than one column, the leftmost are
// the outer level and the others the inner one; otherwise the bullet itself tells, and the
// document's first bullet is of the outer level, another glyph of the inner one.
void NormalizarInicios(std::vector<Fila>& filas) {
    const auto conVineta = [](const Fila& f) {
        if (f.renglon.vineta != 0 || f.texto.empty()) return false;
        // An en dash is a bullet only with a blank and some text after it: a dash before a margin
        // number alone («– 100001», which --renumber makes of a lone dash) is no bullet.
        return f.texto[0] != '\x96' ||
               (f.texto.size() > 1 && EsBlanco(f.texto[1]) && LeerFin(f.texto).finTexto > 1);
    };
    std::size_t menor = std::string_view::npos;
    std::size_t mayor = 0;
    for (const Fila& f : filas) {
        if (!conVineta(f)) continue;
        menor = std::min(menor, f.renglon.sangria);
        mayor = std::max(mayor, f.renglon.sangria);
    }
    const bool porSangria = menor != std::string_view::npos && mayor >= menor + 2;
    // Without the indentation, the document's first bullet is of the outer level, and a bullet
    // of another glyph, which only a sub-item can be, of the inner one.
    char32_t primero = 0;
    for (const Fila& f : filas) {
        if (!conVineta(f) || f.renglon.interior) continue;
        primero = f.renglon.glifo;
        break;
    }
    for (Fila& f : filas) {
        const std::string_view t = f.texto;
        if (conVineta(f)) {
            const bool interior = porSangria ? f.renglon.sangria >= menor + 2
                                             : f.renglon.interior || f.renglon.glifo != primero;
            std::string& cambiado = Cambiar(f);
            cambiado[0] = interior ? 'o' : '\x95';
            if (cambiado.size() > 1 && EsBlanco(cambiado[1])) UnBlanco(cambiado, 1);
            f.texto = cambiado;
            continue;
        }
        if (t.size() > 2 && t[0] == 'o' && (t[1] == '\t' || (t[1] == ' ' && EsBlanco(t[2])))) {
            std::string& cambiado = Cambiar(f);
            UnBlanco(cambiado, 1);
            f.texto = cambiado;
            continue;
        }
        std::size_t cifras = 0;
        while (cifras < t.size() && cifras < 4 && EsDigito(t[cifras])) ++cifras;
        if (cifras == 0 || cifras > 3 || cifras + 1 >= t.size() || t[cifras] != '.') continue;
        const char siguiente = t[cifras + 1];
        const bool letra =
            (siguiente >= 'A' && siguiente <= 'Z') || (siguiente >= 'a' && siguiente <= 'z');
        if (letra) {
            std::string& cambiado = Cambiar(f);
            cambiado.insert(cifras + 1, 1, ' ');
            f.texto = cambiado;
        } else if (siguiente == '\t' ||
                   (siguiente == ' ' && cifras + 2 < t.size() && EsBlanco(t[cifras + 2]))) {
            std::string& cambiado = Cambiar(f);
            UnBlanco(cambiado, cifras + 1);
            f.texto = cambiado;
        }
    }
}

// --renumber: every line with text ends in 100000 and its line number, counted from 1, in place
// of the margin number it has when most lines have one, after its text otherwise. So high a base
// keeps the number rule off every number of the text.
void Renumerar(std::vector<Fila>& filas) {
    std::size_t conTexto = 0;
    std::size_t conMargen = 0;
    for (const Fila& f : filas) {
        if (f.texto.empty()) continue;
        ++conTexto;
        if (LeerFin(f.texto).TieneMargen()) ++conMargen;
    }
    const bool reemplazar = conMargen * 2 > conTexto;
    for (std::size_t k = 0; k < filas.size(); ++k) {
        if (filas[k].texto.empty()) continue;
        std::string& t = Cambiar(filas[k]);
        if (reemplazar) t.resize(LeerFin(t).finTexto);
        if (!t.empty()) t += ' ';
        t += std::to_string(kBaseRenumerar + k + 1);
        filas[k].texto = t;
    }
}

// The lines of `texto`, as views into it: `texto` must outlive them.
std::vector<Fila> Filas(std::string_view texto, const std::vector<Renglon>& renglones) {
    std::vector<Fila> filas;
    filas.reserve(renglones.size());
    for (std::size_t desde = 0, k = 0; desde < texto.size(); ++k) {
        std::size_t fin = texto.find("\r\n", desde);
        Fila f;
        f.fin = fin != std::string_view::npos;
        if (!f.fin) fin = texto.size();
        f.texto = texto.substr(desde, fin - desde);
        if (k < renglones.size()) f.renglon = renglones[k];
        filas.push_back(std::move(f));
        desde = f.fin ? fin + 2 : fin;
    }
    return filas;
}

std::string Unir(const std::vector<Fila>& filas, std::size_t bytes) {
    std::string texto;
    texto.reserve(bytes);
    for (const Fila& f : filas) {
        texto += f.texto;
        if (f.fin) texto += "\r\n";
    }
    return texto;
}

// The layout of the written lines: running headers and footers, line numbers in the left margin
// and bullets; then, as asked, numbers alone taken out, wrapped elements joined and the lines
// numbered. True when a second pass would see the lines otherwise (Preparar).
bool Maquetar(DocumentoPreparado& d, const std::vector<Renglon>& renglones,
              const OpcionesPreparar& opciones) {
    std::vector<Fila> filas = Filas(d.texto, renglones);
    bool otraVez = false;
    QuitarCabeceras(filas);
    // A page number behind a line number («4   -2-») shows once the line number is off.
    if (QuitarNumerosIzquierdos(filas)) QuitarCabeceras(filas);
    NormalizarInicios(filas);
    if (opciones.renumerar)
        for (Fila& f : filas)
            if (SoloCifras(f.texto)) {
                f.texto = {};
                f.quitada = true;
            }
    // Lines numbered before the joining too, so that no number that ends a line's text is taken
    // for its margin number and carried to the end of the joined element.
    if (opciones.renumerar && opciones.unirPartidas) Renumerar(filas);
    std::string unido;  // the joined lines, which `filas` then views
    if (opciones.unirPartidas) {
        std::vector<Disposicion> disposiciones(filas.size());
        bool salto = false;
        for (std::size_t k = 0; k < filas.size(); ++k) {
            salto = salto || filas[k].renglon.salto || filas[k].quitada;
            disposiciones[k].trasSalto = salto;
            disposiciones[k].sangria = filas[k].renglon.sangria;
            if (!filas[k].texto.empty()) salto = false;
        }
        unido = UnirLineasPartidas(Unir(filas, d.texto.size()), &disposiciones);
        // The lines that the joining emptied can leave most of the rest beginning with a line
        // number, which a second pass would take off.
        otraVez = HayNumerosIzquierdos(LineasDe(unido));
        if (!opciones.renumerar) {
            d.texto = std::move(unido);
            return otraVez;
        }
        filas = Filas(unido, {});
    }
    if (opciones.renumerar) Renumerar(filas);
    d.texto = Unir(filas, d.texto.size() + (opciones.renumerar ? filas.size() * 7 : 0));
    return otraVez;
}

}  // namespace

namespace {

DocumentoPreparado PrepararUnaVez(std::string_view bytes, const OpcionesPreparar& opciones,
                                  bool& otraVez) {
    DocumentoPreparado documento;
    // Room for the document and a sixteenth more, for CRs added to LF line ends, so that the text
    // does not grow by copying itself: grown as usual instead, --prepare on 2 MB generated
    // documents takes 72.3 against 68.4 million instructions on the guideline mix and 72.3 against
    // 68.4 million on the outcome-heavy mix (5.7 % more, callgrind), and on 100 MB documents a
    // peak of 247 against 192 MiB.
    documento.texto.reserve(bytes.size() + bytes.size() / 16);
    std::vector<Renglon> renglones;
    Escritor escritor(documento, renglones);
    const Utf16 sinMarca = Utf16SinMarca(bytes);
    if (sinMarca != Utf16::No) {
        DesdeUtf16(bytes, sinMarca == Utf16::BigEndian, escritor);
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
        if (documento.lineas.empty() || documento.lineas.front() != 1)
            documento.lineas.insert(documento.lineas.begin(), 1);
        if (documento.lineas.size() > kLineasMostradas) {
            documento.lineas.pop_back();
            documento.masLineas = true;
        }
    }
    otraVez = Maquetar(documento, renglones, opciones);
    return documento;
}

// Whether Windows-1252 `texto` is read back as itself: not as UTF-8 that holds a character of
// several bytes, nor as UTF-16 (the prepared text holds no NUL and starts with no UTF-16
// byte-order mark).
bool SeLeeComoWindows1252(std::string_view texto) {
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") return false;
    const bool alto = std::any_of(texto.begin(), texto.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return !alto || !EsUtf8Valido(texto);
}

}  // namespace

DocumentoPreparado Preparar(std::string_view bytes, const OpcionesPreparar& opciones) {
    bool otraVez = false;
    DocumentoPreparado documento = PrepararUnaVez(bytes, opciones, otraVez);
    // The preparation is made again on its own output while a second --prepare would see it
    // otherwise, so that preparing a prepared document changes nothing: what one pass takes away
    // (blanks before a byte-order mark, a page's furniture) can leave bytes that read as UTF-8,
    // and the lines that the joining empties can leave most of the rest beginning with a line
    // number. A document needs it seldom, so the common one costs one pass.
    for (int vez = 0; vez < 4 && (otraVez || !SeLeeComoWindows1252(documento.texto)); ++vez) {
        DocumentoPreparado otra = PrepararUnaVez(documento.texto, opciones, otraVez);
        otra.sinEquivalente += documento.sinEquivalente;
        if (!documento.lineas.empty()) {
            otra.lineas = documento.lineas;
            otra.masLineas = documento.masLineas;
        }
        otra.pasadas = documento.pasadas + 1;
        documento = std::move(otra);
    }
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
