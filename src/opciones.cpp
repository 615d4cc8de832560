#include "opciones.h"

#include <algorithm>
#include <cstddef>

namespace ovrgen {

namespace {

bool Hay(const std::vector<std::string>& argumentos, std::string_view opcion) {
    return std::find(argumentos.begin(), argumentos.end(), opcion) != argumentos.end();
}

constexpr std::string_view kUnirPartidas = "--join-wrapped";

constexpr std::string_view kAyuda =
    "Usage: ovrgen [--prepare [--join-wrapped] FILE | --help | --version]\n"
    "\n"
    "Without arguments, ovrgen reads the curriculum document vx4417-strawman.txt\n"
    "(Windows-1252 text) from the current folder and writes the table OvrGen.csv\n"
    "beside it, replacing an earlier one. Warnings about the document go to\n"
    "standard error; the table is written all the same.\n"
    "\n"
    "Options:\n"
    "  --prepare FILE  write FILE to standard output in the form ovrgen reads:\n"
    "                  Windows-1252 with CR LF line ends, without page breaks,\n"
    "                  indentation or padding. FILE may be UTF-8, UTF-16 or\n"
    "                  Windows-1252, as PDF-to-text tools leave it; \"-\" reads\n"
    "                  standard input. Standard output must be another file.\n"
    "                    ovrgen --prepare mydoc.txt > vx4417-strawman.txt\n"
    "  --join-wrapped  with --prepare: put each topic and outcome that runs over\n"
    "                  the next line back on one line, leaving that line empty\n"
    "  -h, --help      show this help and exit (also /? on Windows)\n"
    "  --version       show the version and exit\n"
    "Any other argument is ignored: the files are always the two above.\n"
    "\n"
    "The manual: man ovrgen (on Windows, README.md beside ovrgen.exe).\n";

// Dropping many files on the program gives a long list; a few name the case well enough.
constexpr std::size_t kIgnoradosMostrados = 3;

}  // namespace

Decision DecidirOpciones(const std::vector<std::string>& argumentos, bool windows) {
    Decision d;
    if (argumentos.empty()) return d;
    if (Hay(argumentos, "--help") || Hay(argumentos, "-h") || (windows && Hay(argumentos, "/?"))) {
        d.accion = Accion::Ayuda;
        return d;
    }
    if (Hay(argumentos, "--version")) {
        d.accion = Accion::Version;
        return d;
    }
    if (Hay(argumentos, "--prepare")) {
        std::vector<std::string> resto;
        for (const std::string& a : argumentos)
            if (a != kUnirPartidas) resto.push_back(a);
        if (resto.size() == 2 && resto[0] == "--prepare") {
            d.accion = Accion::Preparar;
            d.archivo = resto[1];
            d.unirPartidas = resto.size() < argumentos.size();
            return d;
        }
        d.accion = Accion::ErrorDeUso;
        d.mensaje =
            "ovrgen: --prepare takes exactly one file name (\"-\" for standard input) and may "
            "take --join-wrapped, as in 'ovrgen --prepare --join-wrapped mydoc.txt > "
            "vx4417-strawman.txt'; see 'ovrgen --help'\n";
        return d;
    }
    d.accion = Accion::ConvertirIgnorando;
    d.ignorados = argumentos;
    return d;
}

std::vector<std::string> Argumentos(int argc, const char* const* argv) {
    std::vector<std::string> argumentos;
    for (int k = 1; k < argc; ++k) argumentos.emplace_back(argv[k]);
    return argumentos;
}

std::string_view TextoAyuda() { return kAyuda; }

std::string TextoVersion() { return std::string("ovrgen ") + OVRGEN_VERSION + "\n"; }

std::string LineaIgnorados(const std::vector<std::string>& ignorados) {
    std::string lista;
    for (std::size_t k = 0; k < ignorados.size() && k < kIgnoradosMostrados; ++k) {
        if (k > 0) lista += ' ';
        lista += '\'' + ignorados[k] + '\'';
    }
    if (ignorados.size() > kIgnoradosMostrados)
        lista += " and " + std::to_string(ignorados.size() - kIgnoradosMostrados) + " more";
    return "ovrgen: warning: arguments ignored (" + lista +
           "): ovrgen always reads vx4417-strawman.txt in the current folder and writes "
           "OvrGen.csv beside it; to convert another document, first run "
           "'ovrgen --prepare FILE > vx4417-strawman.txt' there\n";
}

}  // namespace ovrgen
