// The command line: what a run is asked to do. Without arguments the program converts its two
// fixed files, as it always has; one document named on the command line is converted into a table
// beside it; --summary sums a document up instead. Anything else the program cannot take for
// certain is refused before any file is touched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "documento_preparado.h"

namespace ovrgen {

enum class Accion {
    Convertir,         // no argument: vx4417-strawman.txt into OvrGen.csv
    ConvertirArchivo,  // one document named: FILE into FILE's name with ".csv"
    Ayuda,             // --help, -h (and /? on Windows): the usage on standard output
    Version,           // --version: "ovrgen 1.0.0" on standard output
    Preparar,          // --prepare [--join-wrapped] [--renumber] FILE ("-" for standard input)
    Resumir,           // --summary [FILE]: the summary of FILE, or of vx4417-strawman.txt
    ErrorDeUso,        // anything else: one line naming the mistake on standard error, status 2
};

struct Decision {
    Accion accion = Accion::Convertir;
    std::string archivo;        // the FILE of --prepare, --summary or the conversion
    OpcionesPreparar preparar;  // --join-wrapped and --renumber, with --prepare
    std::string mensaje;        // what ErrorDeUso says: the mistake, then "Try 'ovrgen --help'."
};

// Decides from the arguments after the program name. --help, -h and --version stand alone and
// never read or write a file; with any other argument they are a mistake ("--version takes no other
// argument"), so that a command line that means something else is never taken for them. `windows`
// admits "/?" as a request for help, as Windows programs do. An argument that begins with "-" is an
// option, unless it follows "--". --join-wrapped and --renumber go with --prepare, before or after
// FILE; --summary goes without them.
Decision DecidirOpciones(const std::vector<std::string>& argumentos, bool windows);

// The arguments of main, without the program name.
std::vector<std::string> Argumentos(int argc, const char* const* argv);

// What --help and --version print, each ending in a line end.
std::string_view TextoAyuda();
std::string TextoVersion();

}  // namespace ovrgen
