#include "palabras_pdf.h"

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
        const string_view nombre = fin == string_view::npos ? string_view{} : texto.substr(1, fin - 1);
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

// `texto` as valid UTF-8 without control characters: bytes that are no UTF-8 become U+FFFD, and the
// C0 controls and DEL go, so that no word can bring a line end, a page break or an escape sequence
// into the text. The C1 controls stay: a bitmap font's bullet comes as U+0088.
std::string TextoLimpio(string_view texto) {
    std::string limpio;
    limpio.reserve(texto.size());
    for (std::size_t pos = 0; pos < texto.size();) {
        const std::int32_t codigo = LeerUtf8(texto, pos);
        if (codigo < 0) {
            limpio += "\xEF\xBF\xBD";
            ++pos;
        } else if (codigo >= 0x20 && codigo != 0x7F) {
            limpio += CodificarUtf8(static_cast<char32_t>(codigo));
        }
    }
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
    const string_view decimales = punto == string_view::npos ? string_view{} : texto.substr(punto + 1);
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

}  // namespace ovrgen
