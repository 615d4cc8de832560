#include "opciones.h"

#include <algorithm>

#include "mensajes.h"
#include "preparar.h"

namespace ovrgen {

namespace {

constexpr std::string_view kAyuda =
    "Usage: ovrgen [FILE]\n"
    "       ovrgen --summary [FILE]\n"
    "       ovrgen --prepare [--join-wrapped] [--renumber] FILE > prepared.txt\n"
    "\n"
    "Converts a curriculum document (Windows-1252 text, each line ending in its\n"
    "margin number) into a table of its units, topics and outcomes.\n"
    "\n"
    "  ovrgen          reads vx4417-strawman.txt in the current folder and writes\n"
    "                  OvrGen.csv beside it, replacing an earlier one\n"
    "  ovrgen FILE     reads FILE and writes the table beside it, named after it:\n"
    "                  guideline.txt gives guideline.csv\n"
    "  ovrgen FILE.pdf reads the PDF's words with pdftotext -bbox-layout (Debian's\n"
    "                  poppler-utils), lays them out by where they stand and\n"
    "                  writes FILE.csv\n"
    "\n"
    "Warnings about the document go to standard error; the table is written all\n"
    "the same.\n"
    "\n"
    "Options:\n"
    "  --summary       print per knowledge area of the document (FILE, or\n"
    "                  vx4417-strawman.txt) its units, topics, sub-items, outcomes\n"
    "                  by level and hours, instead of writing the table\n"
    "  --prepare FILE  write FILE to standard output in the form ovrgen reads:\n"
    "                  Windows-1252 with CR LF line ends, without page breaks,\n"
    "                  indentation or padding. FILE may be UTF-8, UTF-16 or\n"
    "                  Windows-1252, as PDF-to-text tools leave it, or a PDF,\n"
    "                  laid out as ovrgen FILE.pdf lays it out, which needs no\n"
    "                  option; \"-\" reads standard input. Standard output must\n"
    "                  be another file.\n"
    "  --join-wrapped  with --prepare: put each topic and outcome that runs over\n"
    "                  the next line back on one line, leaving that line empty\n"
    "  --renumber      with --prepare: end every line with a margin number of its\n"
    "                  own (100000 and its line number), in place of the one it\n"
    "                  has, and empty the lines that hold a number alone\n"
    "  -h, --help      show this help and exit (also /? on Windows)\n"
    "  --version       show the version and exit\n"
    "\n"
    "The manual: man ovrgen (on Windows, README.md beside ovrgen.exe).\n";

// A mistake on the command line: one line that names it, and where the usage is, so that the line
// that matters stays on the screen.
Decision ErrorDeUso(const std::string& motivo) {
    Decision d;
    d.accion = Accion::ErrorDeUso;
    d.mensaje = LineaMensaje(motivo) + "\nTry 'ovrgen --help'.\n";
    return d;
}

Decision Con(Accion accion, std::string archivo) {
    Decision d;
    d.accion = accion;
    d.archivo = std::move(archivo);
    return d;
}

}  // namespace

Decision DecidirOpciones(const std::vector<std::string>& argumentos, bool windows) {
    const auto finOpciones = std::find(argumentos.begin(), argumentos.end(), "--");
    for (auto a = argumentos.begin(); a != finOpciones; ++a) {
        const bool ayuda = *a == "--help" || *a == "-h" || (windows && *a == "/?");
        if (!ayuda && *a != "--version") continue;
        if (argumentos.size() != 1) return ErrorDeUso(*a + " takes no other argument");
        return Con(ayuda ? Accion::Ayuda : Accion::Version, {});
    }
    bool preparar = false;
    bool resumir = false;
    bool unir = false;
    bool renumerar = false;
    bool soloArchivos = false;
    std::vector<std::string> archivos;
    for (const std::string& a : argumentos) {
        if (soloArchivos || a.size() < 2 || a[0] != '-') {
            archivos.push_back(a);
        } else if (a == "--") {
            soloArchivos = true;
        } else if (a == "--prepare" && !preparar) {
            preparar = true;
        } else if (a == "--summary" && !resumir) {
            resumir = true;
        } else if (a == kOpcionUnirPartidas) {
            unir = true;
        } else if (a == kOpcionRenumerar) {
            renumerar = true;
        } else {
            return ErrorDeUso("unknown option '" + a + "'");
        }
    }
    if (preparar && resumir) return ErrorDeUso("--summary and --prepare go one at a time");
    if (preparar) {
        if (archivos.size() != 1)
            return ErrorDeUso("--prepare takes exactly one file name (\"-\" for standard input)");
        Decision d = Con(Accion::Preparar, archivos[0]);
        d.preparar.unirPartidas = unir;
        d.preparar.renumerar = renumerar;
        return d;
    }
    if (unir) return ErrorDeUso("--join-wrapped goes with --prepare");
    if (renumerar) return ErrorDeUso("--renumber goes with --prepare");
    if (archivos.size() > 1) return ErrorDeUso("give one document at a time");
    if (archivos.size() == 1 && (archivos[0] == "-" || archivos[0].empty()))
        return ErrorDeUso("name the document's file; standard input is read by --prepare");
    if (resumir) return Con(Accion::Resumir, archivos.empty() ? std::string() : archivos[0]);
    if (archivos.size() == 1) return Con(Accion::ConvertirArchivo, archivos[0]);
    return Con(Accion::Convertir, {});
}

std::vector<std::string> Argumentos(int argc, const char* const* argv) {
    std::vector<std::string> argumentos;
    for (int k = 1; k < argc; ++k) argumentos.emplace_back(argv[k]);
    return argumentos;
}

std::string_view TextoAyuda() { return kAyuda; }

std::string TextoVersion() { return std::string("ovrgen ") + OVRGEN_VERSION + "\n"; }

}  // namespace ovrgen
