// The command line: what a run is asked to do. The program's contract is its two fixed file names,
// so any argument that is not an option below leaves the conversion as it always was; it is only
// reported, since a caller or a file dropped on the Windows program may pass arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ovrgen {

enum class Accion {
    Convertir,           // no argument: the conversion of the fixed files
    ConvertirIgnorando,  // the conversion, and one line that says the arguments were ignored
    Ayuda,               // --help, -h (and /? on Windows): the usage on standard output
    Version,             // --version: "ovrgen 1.0.0" on standard output
    Preparar,            // --prepare [--join-wrapped] FILE ("-" for standard input)
    ErrorDeUso,          // --prepare without exactly one file: a message, status 2
};

struct Decision {
    Accion accion = Accion::Convertir;
    std::string archivo;                 // the FILE of --prepare
    bool unirPartidas = false;           // --join-wrapped, with --prepare
    std::vector<std::string> ignorados;  // the arguments that ConvertirIgnorando reports
    std::string mensaje;                 // what ErrorDeUso says
};

// Decides from the arguments after the program name. Help wins over everything, then the version,
// then --prepare, so that neither of the first two ever reads or writes a file. `windows` admits
// "/?" as a request for help, as Windows programs do. --prepare comes first and takes the one
// argument after it as FILE; --join-wrapped may stand anywhere, before or after FILE. Without
// --prepare, --join-wrapped is an argument like any other: ignored.
Decision DecidirOpciones(const std::vector<std::string>& argumentos, bool windows);

// The arguments of main, without the program name.
std::vector<std::string> Argumentos(int argc, const char* const* argv);

// What --help and --version print, each ending in a line end.
std::string_view TextoAyuda();
std::string TextoVersion();

// The line on standard error for ConvertirIgnorando, with its line end.
std::string LineaIgnorados(const std::vector<std::string>& ignorados);

}  // namespace ovrgen
