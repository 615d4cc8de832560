/*
 * Decodes and encodes UTF-8 one code point at a time, with no state kept between calls: the caller
 * holds the position. LeerUtf8 moves it only on success, so a loop over a text must stop or step
 * by itself at -1, as EsUtf8Imprimible does by returning.
 */
#include "utf8.h"

namespace ovrgen {

namespace {

bool Continuacion(std::string_view t, std::size_t p) {
    // The bound is tested first, so a sequence cut short is never read past the end.
    return p < t.size() && (static_cast<unsigned char>(t[p]) & 0xC0) == 0x80;
}

}  // namespace

std::int32_t LeerUtf8(std::string_view t, std::size_t& pos) {
    if (pos >= t.size()) return -1;
    const auto c = static_cast<unsigned char>(t[pos]);
    if (c < 0x80) return t[pos++];
    std::size_t largo;
    std::int32_t codigo;
    std::int32_t minimo;
    // C0 and C1 could begin only overlong forms, so they fall through to -1.
    if (c >= 0xC2 && c <= 0xDF) {
        largo = 2, codigo = c & 0x1F, minimo = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        largo = 3, codigo = c & 0x0F, minimo = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        largo = 4, codigo = c & 0x07, minimo = 0x10000;
    } else {
        return -1;
    }
    for (std::size_t k = 1; k < largo; ++k) {
        if (!Continuacion(t, pos + k)) return -1;
        codigo = codigo << 6 | (static_cast<unsigned char>(t[pos + k]) & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below its minimum 0x800,
    // and ED A0 80 to the surrogate 0xD800.
    if (codigo < minimo || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) return -1;
    pos += largo;
    return codigo;
}

std::string CodificarUtf8(char32_t codigo) {
    const auto byte = [](char32_t valor) { return static_cast<char>(valor); };
    if (codigo < 0x80) return std::string(1, byte(codigo));
    if (codigo < 0x800) return {byte(0xC0 | codigo >> 6), byte(0x80 | (codigo & 0x3F))};
    if (codigo >= 0xD800 && codigo <= 0xDFFF) return "?";
    if (codigo < 0x10000)
        return {byte(0xE0 | codigo >> 12), byte(0x80 | (codigo >> 6 & 0x3F)),
                byte(0x80 | (codigo & 0x3F))};
    if (codigo > 0x10FFFF) return "?";
    return {byte(0xF0 | codigo >> 18), byte(0x80 | (codigo >> 12 & 0x3F)),
            byte(0x80 | (codigo >> 6 & 0x3F)), byte(0x80 | (codigo & 0x3F))};
}

bool EsUtf8Imprimible(std::string_view bytes) {
    for (std::size_t p = 0; p < bytes.size();) {
        const std::int32_t codigo = LeerUtf8(bytes, p);
        if (codigo < 0 || EsControl(codigo)) return false;
    }
    return true;
}

}  // namespace ovrgen
