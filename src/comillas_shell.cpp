/*
 * Turns a file name into one console word, or nullopt. CitarParaConsola first shields a leading
 * dash, then hands the word to one console's quoter, which refuses what it cannot carry before
 * VaSinComillas decides whether quotes are needed.
 */
#include "comillas_shell.h"

#include "utf8.h"

namespace ovrgen {

namespace {

bool EsAlfanumerico(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The bytes that a word may hold unquoted, besides letters and digits: none of them means anything
// to the console anywhere in a word.
constexpr std::string_view kLibresPosix = "_./-+,:@%";
constexpr std::string_view kLibresWindows = "_.\\/-+:@#$~";

bool VaSinComillas(std::string_view nombre, std::string_view libres) {
    for (const char c : nombre)
        if (!EsAlfanumerico(c) && static_cast<unsigned char>(c) < 0x80 &&
            libres.find(c) == std::string_view::npos)
            return false;
    // An empty name is never left bare, since it would vanish as an argument.
    return !nombre.empty();
}

std::optional<std::string> CitarPosix(const std::string& nombre) {
    if (!EsUtf8Imprimible(nombre)) return std::nullopt;
    if (VaSinComillas(nombre, kLibresPosix)) return nombre;
    std::string citado = "'";
    for (const char c : nombre) citado += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return citado + "'";
}

std::optional<std::string> CitarWindows(const std::string& nombre) {
    for (const char c : nombre) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '%') return std::nullopt;
    }
    if (VaSinComillas(nombre, kLibresWindows)) return nombre;
    if (!nombre.empty() && nombre.back() == '\\') return std::nullopt;
    return "\"" + nombre + "\"";
}

}  // namespace

std::optional<std::string> CitarParaConsola(std::string_view nombre, bool windows) {
    std::string palabra(nombre);
    // Added before quoting so that it lands inside the quotes: -a b.txt becomes './-a b.txt' for
    // POSIX.
    if (!palabra.empty() && palabra[0] == '-') palabra.insert(0, windows ? ".\\" : "./");
    return windows ? CitarWindows(palabra) : CitarPosix(palabra);
}

}  // namespace ovrgen
