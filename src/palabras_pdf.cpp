#include "palabras_pdf.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "utf8.h"

namespace ovrgen {

namespace {

using std::string_view;

// The named entities that poppler writes, and the two XML has besides.
constexpr std::pair<string_view, string_view> kEntidades[] = {
    {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"},
};

// The code point of a numeric entity's digits ("38", "x26"), if they name one that UTF-8 can hold
// other than NUL.
std::optional<char32_t> CodigoNumerico(string_view cifras) {
    int base = 10;
    if (!cifras.empty() && (cifras[0] == 'x' || cifras[0] == 'X')) {
        base = 16;
        cifras.remove_prefix(1);
    }
    if (cifras.empty() || cifras.size() > 8) return std::nullopt;
    std::uint32_t codigo = 0;
    for (const char c : cifras) {
        int valor = -1;
        if (c >= '0' && c <= '9') valor = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') valor = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') valor = c - 'A' + 10;
        if (valor < 0) return std::nullopt;
        codigo = codigo * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(valor);
    }
    if (codigo == 0 || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
        return std::nullopt;
    return static_cast<char32_t>(codigo);
}

// `texto` with its entities decoded; one that is unknown or broken stays as it stands.
std::string SinEntidades(string_view texto) {
    std::string claro;
    claro.reserve(texto.size());
    while (!texto.empty()) {
        const std::size_t amp = texto.find('&');
        claro.append(texto.substr(0, amp));
        if (amp == string_view::npos) break;
        texto.remove_prefix(amp);
        const std::size_t fin = texto.find(';');
        const string_view nombre =
            fin == string_view::npos ? string_view{} : texto.substr(1, fin - 1);
        std::string decodificado;
        if (!nombre.empty() && nombre[0] == '#') {
            if (const auto codigo = CodigoNumerico(nombre.substr(1)))
                decodificado = CodificarUtf8(*codigo);
        }
        for (const auto& [entidad, caracter] : kEntidades)
            if (nombre == entidad) decodificado = caracter;
        if (decodificado.empty()) {
            claro += '&';
            texto.remove_prefix(1);
            continue;
        }
        claro += decodificado;
        texto.remove_prefix(fin + 1);
    }
    return claro;
}

// The letters that a combining accent makes with the letter before it, as one character: TeX's
// fonts without accented letters draw «é» as «e» and an accent on it, which pdftotext gives as two.
// Each row: the accent, the letters it goes on and, in the same order, what they make; the
// dotless «ı» that TeX puts under an accent stands for «i».
struct Acento {
    char32_t marca;
    std::u32string_view letras;
    std::u32string_view compuestas;
};
constexpr Acento kAcentos[] = {
    {U'\u0300', U"AEIOUaeiou\u0131",
     U"\u00C0\u00C8\u00CC\u00D2\u00D9\u00E0\u00E8\u00EC\u00F2\u00F9\u00EC"},
    {U'\u0301', U"AEIOUYaeiouy\u0131",
     U"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD\u00ED"},
    {U'\u0302', U"AEIOUaeiou\u0131",
     U"\u00C2\u00CA\u00CE\u00D4\u00DB\u00E2\u00EA\u00EE\u00F4\u00FB\u00EE"},
    {U'\u0303', U"ANOano", U"\u00C3\u00D1\u00D5\u00E3\u00F1\u00F5"},
    {U'\u0308', U"AEIOUaeiouy\u0131",
     U"\u00C4\u00CB\u00CF\u00D6\u00DC\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF\u00EF"},
    {U'\u030A', U"Aa", U"\u00C5\u00E5"},
    {U'\u0327', U"Cc", U"\u00C7\u00E7"},
};

// `anterior` with the accent `marca` on it, or 0 when they make no one character.
char32_t Compuesta(char32_t anterior, char32_t marca) {
    for (const Acento& acento : kAcentos) {
        if (acento.marca != marca) continue;
        const std::size_t k = acento.letras.find(anterior);
        if (k != std::u32string_view::npos) return acento.compuestas[k];
    }
    return 0;
}

// TeX's fonts of the T1 encoding put quotes, dashes and ligatures where other encodings have
// control characters; drawn from bitmaps, with nothing that names their characters, pdftotext
// gives those codes as they are (a sub-item's en dash as 0x15, «fi» as 0x1C). A control character
// is never text, so it is read as what T1 has there. The three that would read as a blank, a tab
// or a line end give nothing (0), and DEL is T1's second hyphen. The table is an array, not a
// u32string_view: a view of this literal would end at its first NUL, nine codes in, and the codes
// after it would be read from past its end.
constexpr char32_t kCork[] =
    U"`\u00B4\u02C6\u02DC\u00A8\u02DD\u02DA\u02C7\u02D8\0\0\u00B8\u02DB\0\u2039\u203A"
    U"\u201C\u201D\u201E\u00AB\u00BB\u2013\u2014\0\u2030\u0131\u0237"
    U"\uFB00\uFB01\uFB02\uFB03\uFB04";
static_assert(sizeof kCork / sizeof kCork[0] == 0x20 + 1,
              "one code for each C0 control, then the literal's closing NUL");
char32_t DeCork(std::int32_t control) {
    if (control == 0x7F) return U'-';
    return kCork[static_cast<std::size_t>(control)];
}

// `texto` as valid UTF-8 without control characters, its accented letters whole: bytes that are
// no UTF-8 become U+FFFD, and the C0 controls and DEL become what TeX's T1 fonts draw there
// (DeCork), so that no word can bring a line end, a page break or an escape sequence into the
// text. The C1 controls stay: a bitmap font's bullet comes as U+0088.
std::string TextoLimpio(string_view texto) {
    std::u32string codigos;
    for (std::size_t pos = 0; pos < texto.size();) {
        std::int32_t codigo = LeerUtf8(texto, pos);
        if (codigo < 0) {
            codigo = 0xFFFD;
            ++pos;
        }
        if (codigo < 0x20 || codigo == 0x7F) {
            codigo = static_cast<std::int32_t>(DeCork(codigo));
            if (codigo == 0) continue;
        }
        const char32_t c = static_cast<char32_t>(codigo);
        const char32_t compuesta = codigos.empty() ? 0 : Compuesta(codigos.back(), c);
        if (compuesta != 0)
            codigos.back() = compuesta;
        else
            codigos.push_back(c);
    }
    std::string limpio;
    limpio.reserve(texto.size());
    for (const char32_t c : codigos) limpio += CodificarUtf8(c);
    return limpio;
}

// The value of attribute `nombre` in `etiqueta`, the text between "<" and ">" of an element;
// empty when it is missing. A name matches only whole, after a blank.
string_view Atributo(string_view etiqueta, string_view nombre) {
    for (std::size_t desde = 0;;) {
        const std::size_t en = etiqueta.find(nombre, desde);
        if (en == string_view::npos) return {};
        desde = en + 1;
        const std::size_t tras = en + nombre.size();
        const bool entero = en > 0 && (etiqueta[en - 1] == ' ' || etiqueta[en - 1] == '\t' ||
                                       etiqueta[en - 1] == '\n' || etiqueta[en - 1] == '\r');
        if (!entero || tras + 1 >= etiqueta.size() || etiqueta[tras] != '=') continue;
        const char comilla = etiqueta[tras + 1];
        if (comilla != '"' && comilla != '\'') continue;
        const std::size_t cierre = etiqueta.find(comilla, tras + 2);
        if (cierre == string_view::npos) return {};
        return etiqueta.substr(tras + 2, cierre - tras - 2);
    }
}

// A coordinate: a decimal number written whole («72», «-3.5», «595.276000»), or nothing. Read by
// hand rather than with strtod, which follows the C locale's decimal point, and with as many digits
// as pdftotext ever writes, so that the value is always finite.
std::optional<double> Numero(string_view texto) {
    const bool negativo = !texto.empty() && texto[0] == '-';
    if (negativo) texto.remove_prefix(1);
    const std::size_t punto = texto.find('.');
    const string_view entera = texto.substr(0, punto);
    const string_view decimales =
        punto == string_view::npos ? string_view{} : texto.substr(punto + 1);
    if (entera.empty() || entera.size() > 12 || decimales.size() > 12) return std::nullopt;
    double valor = 0;
    for (const char c : entera) {
        if (c < '0' || c > '9') return std::nullopt;
        valor = valor * 10 + (c - '0');
    }
    double peso = 1;
    for (const char c : decimales) {
        if (c < '0' || c > '9') return std::nullopt;
        peso /= 10;
        valor += (c - '0') * peso;
    }
    return negativo ? -valor : valor;
}

// Whether `etiqueta`, an element's start without its "<", names the element `nombre`.
bool Es(string_view etiqueta, string_view nombre) {
    if (etiqueta.substr(0, nombre.size()) != nombre) return false;
    if (etiqueta.size() == nombre.size()) return true;
    const char tras = etiqueta[nombre.size()];
    return tras == ' ' || tras == '\t' || tras == '\n' || tras == '\r' || tras == '/';
}

std::optional<PalabraPdf> Palabra(string_view etiqueta, string_view texto) {
    PalabraPdf palabra;
    const std::pair<const char*, double*> cajas[] = {{"xMin", &palabra.izquierda},
                                                     {"yMin", &palabra.arriba},
                                                     {"xMax", &palabra.derecha},
                                                     {"yMax", &palabra.abajo}};
    for (const auto& [nombre, destino] : cajas) {
        const auto valor = Numero(Atributo(etiqueta, nombre));
        if (!valor) return std::nullopt;
        *destino = *valor;
    }
    palabra.texto = TextoLimpio(SinEntidades(texto));
    if (palabra.texto.empty()) return std::nullopt;
    return palabra;
}

}  // namespace

std::vector<PaginaPdf> LeerPalabrasBbox(string_view xhtml) {
    std::vector<PaginaPdf> paginas;
    bool enPagina = false;
    for (std::size_t en = xhtml.find('<'); en != string_view::npos; en = xhtml.find('<', en)) {
        const std::size_t cierre = xhtml.find('>', en);
        if (cierre == string_view::npos) break;
        const string_view etiqueta = xhtml.substr(en + 1, cierre - en - 1);
        en = cierre + 1;
        if (Es(etiqueta, "/page")) {
            enPagina = false;
        } else if (Es(etiqueta, "page")) {
            PaginaPdf pagina;
            pagina.ancho = Numero(Atributo(etiqueta, "width")).value_or(0);
            pagina.alto = Numero(Atributo(etiqueta, "height")).value_or(0);
            paginas.push_back(std::move(pagina));
            enPagina = true;
        } else if (Es(etiqueta, "word") && enPagina) {
            const std::size_t fin = xhtml.find("</word>", en);
            if (fin == string_view::npos) break;
            if (auto palabra = Palabra(etiqueta, xhtml.substr(en, fin - en)))
                paginas.back().palabras.push_back(std::move(*palabra));
            en = fin + 7;
        }
    }
    return paginas;
}

bool ConPalabras(const std::vector<PaginaPdf>& paginas) {
    return std::any_of(paginas.begin(), paginas.end(),
                       [](const PaginaPdf& p) { return !p.palabras.empty(); });
}

}  // namespace ovrgen
