// The command line: what a run is asked to do. Without arguments the program converts its two
// fixed files, as it always has; one document named on the command line is converted into a table
// beside it. Anything else the program cannot take for certain is refused before any file is
// touched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ovrgen {

enum class Accion {
    Convertir,         // no argument: vx4417-strawman.txt into OvrGen.csv
    ConvertirArchivo,  // one document named: FILE into FILE's name with ".csv"
    Ayuda,             // --help, -h (and /? on Windows): the usage on standard output
    Version,           // --version: "ovrgen 1.0.0" on standard output
    Preparar,          // --prepare [--join-wrapped] [--renumber] FILE ("-" for standard input)
    ErrorDeUso,        // anything else: the usage on standard error, status 2
};

struct Decision {
    Accion accion = Accion::Convertir;
    std::string archivo;        // the FILE of --prepare or of the conversion
    bool unirPartidas = false;  // --join-wrapped, with --prepare
    bool renumerar = false;     // --renumber, with --prepare
    std::string mensaje;        // what ErrorDeUso says, ending in a line end
};

// Decides from the arguments after the program name. Help wins over everything, then the version,
// so that neither ever reads or writes a file. `windows` admits "/?" as a request for help, as
// Windows programs do. An argument that begins with "-" is an option, unless it follows "--".
// --join-wrapped and --renumber go with --prepare, before or after FILE.
Decision DecidirOpciones(const std::vector<std::string>& argumentos, bool windows);

// The arguments of main, without the program name.
std::vector<std::string> Argumentos(int argc, const char* const* argv);

// What --help and --version print, each ending in a line end.
std::string_view TextoAyuda();
std::string TextoVersion();

}  // namespace ovrgen
