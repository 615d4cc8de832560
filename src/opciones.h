// The command line: what a run is asked to do. Without arguments the program converts its two
// fixed files, as it always has; each document named on the command line is converted into a
// table beside it, or the one document into the table that -o names; --summary sums a document up
// instead. Anything else the program cannot take for certain is refused before any file is
// touched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "documento_preparado.h"

namespace ovrgen {

enum class Accion {
    Convertir,          // no argument: vx4417-strawman.txt into OvrGen.csv
    ConvertirArchivos,  // documents named: each FILE into FILE's name with ".csv", or -o's TABLE
    Ayuda,              // --help, -h (and /? on Windows): the usage on standard output
    Version,            // --version: "ovrgen 1.0.0" on standard output
    Preparar,           // --prepare [--join-wrapped] [--renumber] FILE ("-" for standard input)
    Resumir,            // --summary [FILE]: the summary of FILE, or of vx4417-strawman.txt
    Comparar,           // --compare OLD NEW: the changes from OLD to NEW, -o's or NEW-changes.csv
    ErrorDeUso,         // anything else: one line naming the mistake on standard error, status 2
};

struct Decision {
    Accion accion = Accion::Convertir;
    // The FILE of --prepare or --summary (one at most), the two drafts of --compare, or the
    // documents to convert, in order.
    std::vector<std::string> archivos;
    std::string tabla;          // -o TABLE: the table's file, "-" for standard output; or empty
    bool utf8 = false;          // --utf8: the table in UTF-8
    OpcionesPreparar preparar;  // --join-wrapped and --renumber, with --prepare
    std::string mensaje;        // what ErrorDeUso says: the mistake, then "Try 'ovrgen --help'."
};

// Decides from the arguments after the program name. --help, -h and --version stand alone and
// never read or write a file; with any other argument they are a mistake ("--version takes no other
// argument"), so that a command line that means something else is never taken for them. `windows`
// admits "/?" as a request for help, as Windows programs do. An argument that begins with "-" is an
// option, unless it follows "--"; options may stand before or after the files. --join-wrapped and
// --renumber go with --prepare; --summary goes without them; -o (--output) and --utf8 go with a
// conversion, -o with one document at most. Two documents whose tables would be one file by name
// (a.txt and a.pdf both give a.csv; ClaveDeRuta, case-blind where `windows`) are a mistake too,
// so that the second table never replaces the first.
Decision DecidirOpciones(const std::vector<std::string>& argumentos, bool windows);

// The arguments of main, without the program name.
std::vector<std::string> Argumentos(int argc, const char* const* argv);

// What --help and --version print, each ending in a line end.
std::string_view TextoAyuda();
std::string TextoVersion();

}  // namespace ovrgen
