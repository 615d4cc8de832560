// The program's two files, relative to the working directory, and its two messages, printed on
// standard output without a line end; and the shape of every line it writes for the user on
// standard error. Each is written down here only.
#pragma once

#include <string>
#include <string_view>

// A macro, so that the Windows code can make its wide name from the same literal:
// L"" OVRGEN_ARCHIVO_SALIDA is L"OvrGen.csv".
#define OVRGEN_ARCHIVO_SALIDA "OvrGen.csv"

namespace ovrgen {

inline constexpr const char* kArchivoEntrada = "vx4417-strawman.txt";
inline constexpr const char* kArchivoSalida = OVRGEN_ARCHIVO_SALIDA;
inline constexpr std::string_view kErrorEntrada =
    "Error! No se puede leer el archivo vx4417-strawman.txt.";
inline constexpr std::string_view kErrorSalida =
    "Error! No se puede crear (o modificar) el archivo OvrGen.csv.";

// Checked when the program is compiled, on every platform: a file renamed here without its
// message would leave the message naming the old file.
static_assert(kErrorEntrada.find(kArchivoEntrada) != std::string_view::npos);
static_assert(kErrorSalida.find(kArchivoSalida) != std::string_view::npos);

// The Windows code turns a file name into UTF-16 through the system's ANSI code page; ASCII names
// come out the same on every code page.
constexpr bool EsAscii(std::string_view texto) {
    for (const char c : texto)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
static_assert(EsAscii(kArchivoEntrada) && EsAscii(kArchivoSalida));

// The start of every line for the user on standard error, and of the warnings among them.
inline constexpr std::string_view kPrefijoMensaje = "ovrgen: ";
inline constexpr std::string_view kPrefijoAviso = "ovrgen: warning: ";
static_assert(kPrefijoAviso.substr(0, kPrefijoMensaje.size()) == kPrefijoMensaje);

// LineaMensaje: a line for the user on standard error (a failure, where the table went), without
// its line end.
// Example: LineaMensaje("cannot read doc.txt") == "ovrgen: cannot read doc.txt".
inline std::string LineaMensaje(std::string_view texto) {
    return std::string(kPrefijoMensaje).append(texto);
}

// LineaAviso: a warning, about the document or the prepared document, without its line end.
// Example: LineaAviso("no unit gave rows") == "ovrgen: warning: no unit gave rows".
inline std::string LineaAviso(std::string_view texto) {
    return std::string(kPrefijoAviso).append(texto);
}

}  // namespace ovrgen
