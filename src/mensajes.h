// The program's two files, relative to the working directory; its two messages, printed on standard
// output without a line end, about those files or the files the user named; and the shape of every
// line it writes for the user on standard error. Each is written down here only.
#pragma once

#include <string>
#include <string_view>

// A macro, so that the Windows code can make its wide name from the same literal:
// L"" OVRGEN_ARCHIVO_SALIDA is L"OvrGen.csv".
#define OVRGEN_ARCHIVO_SALIDA "OvrGen.csv"

namespace ovrgen {

inline constexpr const char* kArchivoEntrada = "vx4417-strawman.txt";
inline constexpr const char* kArchivoSalida = OVRGEN_ARCHIVO_SALIDA;

// The words of the program's two messages, before the file's name; a full stop follows the name.
inline constexpr std::string_view kPalabrasErrorEntrada = "Error! No se puede leer el archivo ";
inline constexpr std::string_view kPalabrasErrorSalida =
    "Error! No se puede crear (o modificar) el archivo ";
inline constexpr std::string_view kFinMensajeError = ".";

// MensajeError: one of the program's two messages about the file `nombre`: the message's words,
// the name as the run uses it, a full stop, without a line end.
// Example: MensajeError(kPalabrasErrorSalida, "guideline.csv") ==
//          "Error! No se puede crear (o modificar) el archivo guideline.csv."
inline std::string MensajeError(std::string_view palabras, std::string_view nombre) {
    return std::string(palabras).append(nombre).append(kFinMensajeError);
}

// The document `nombre` cannot be read; the table `nombre` cannot be made or written.
inline std::string MensajeErrorEntrada(std::string_view nombre) {
    return MensajeError(kPalabrasErrorEntrada, nombre);
}
inline std::string MensajeErrorSalida(std::string_view nombre) {
    return MensajeError(kPalabrasErrorSalida, nombre);
}

// Whether `mensaje` is MensajeError(palabras, nombre), told when compiling: the compiler checks the
// two fixed messages with it.
constexpr bool EsMensajeError(std::string_view mensaje, std::string_view palabras,
                              std::string_view nombre) {
    return mensaje.size() == palabras.size() + nombre.size() + kFinMensajeError.size() &&
           mensaje.substr(0, palabras.size()) == palabras &&
           mensaje.substr(palabras.size(), nombre.size()) == nombre &&
           mensaje.substr(palabras.size() + nombre.size()) == kFinMensajeError;
}

// The messages of the run without arguments, byte for byte: the shape above about the two fixed
// files. Checked when the program is compiled, on every platform: a file renamed here, or words
// changed, without its message would leave the message naming the old file.
inline constexpr std::string_view kErrorEntrada =
    "Error! No se puede leer el archivo vx4417-strawman.txt.";
inline constexpr std::string_view kErrorSalida =
    "Error! No se puede crear (o modificar) el archivo OvrGen.csv.";
static_assert(EsMensajeError(kErrorEntrada, kPalabrasErrorEntrada, kArchivoEntrada));
static_assert(EsMensajeError(kErrorSalida, kPalabrasErrorSalida, kArchivoSalida));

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
