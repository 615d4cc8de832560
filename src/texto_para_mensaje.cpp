/*
 * Copies printable characters into a new string and sends the rest, byte by byte, through one
 * shared escape helper. The public functions differ in decoding: Windows-1252 bytes, UTF-8
 * sequences, or none for Windows names.
 */
#include "texto_para_mensaje.h"

#include <cstdint>

#include "utf8.h"
#include "windows1252.h"

namespace ovrgen {

namespace {

void Escapar(unsigned char byte, std::string& texto) {
    constexpr char kCifras[] = "0123456789ABCDEF";
    texto += "\\x";
    // High half first: 0x1B gives digits 1 and 11, so "\x1B".
    texto += kCifras[byte >> 4];
    texto += kCifras[byte & 0xF];
}

}  // namespace

std::string TextoParaMensaje(std::string_view bytesWindows1252) {
    std::string texto;
    texto.reserve(bytesWindows1252.size());
    for (const char c : bytesWindows1252) {
        const auto byte = static_cast<unsigned char>(c);
        const std::int32_t codigo = CodigoWindows1252(byte);
        if (codigo < 0 || EsControl(codigo)) {
            Escapar(byte, texto);
            continue;
        }
        if (codigo < 0x80) {
            texto += c;
            continue;
        }
        texto += CodificarUtf8(static_cast<char32_t>(codigo));
    }
    return texto;
}

std::string Utf8ParaMensaje(std::string_view bytes) {
    std::string texto;
    texto.reserve(bytes.size());
    for (std::size_t p = 0; p < bytes.size();) {
        const std::size_t inicio = p;
        const std::int32_t codigo = LeerUtf8(bytes, p);
        if (codigo < 0) {
            // A failed LeerUtf8 leaves `p` in place, so this step past one byte keeps the loop
            // moving; decoding resumes at the next byte.
            Escapar(static_cast<unsigned char>(bytes[p++]), texto);
            continue;
        }
        if (!EsControl(codigo)) {
            texto.append(bytes.substr(inicio, p - inicio));
            continue;
        }
        // `p` is already past the character here: U+0085, bytes C2 85, becomes "\xC2\x85".
        for (std::size_t k = inicio; k < p; ++k)
            Escapar(static_cast<unsigned char>(bytes[k]), texto);
    }
    return texto;
}

std::string NombreParaMensaje(std::string_view nombre, bool windows) {
    if (!windows) return Utf8ParaMensaje(nombre);
    std::string texto;
    for (const char c : nombre) {
        // Were `char` signed, an uncast 0xE9 would be negative, pass the `< 0x20` test and be
        // escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            Escapar(byte, texto);
        else
            texto += c;
    }
    return texto;
}

}  // namespace ovrgen
