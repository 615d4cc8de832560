/*
 * Turns the command line into one Decision and carries out nothing itself. A request for help or
 * the version is settled first; otherwise the arguments are gathered into a Pedido and their
 * combination is checked afterwards, so options may come in any order. The first check that fails
 * returns an error Decision, so the order of the checks decides which of several mistakes the user
 * is told. Some checks also rely on earlier ones having returned, and moving one can change what
 * is accepted.
 */
#include "opciones.h"

#include <algorithm>

#include "mensajes.h"
#include "nombres_archivo.h"
#include "preparar.h"

namespace ovrgen {

namespace {

// The file names and the base 100000 are written out here by hand, not built from the constants in
// mensajes.h, so changing those constants leaves this text as it was.
constexpr std::string_view kAyuda =
    "Usage: ovrgen [--utf8] [FILE...]\n"
    "       ovrgen [--utf8] -o TABLE [FILE]\n"
    "       ovrgen --summary [FILE]\n"
    "       ovrgen --compare [--utf8] [-o CHANGES] OLD NEW\n"
    "       ovrgen --prepare [--join-wrapped] [--renumber] FILE > prepared.txt\n"
    "\n"
    "Converts a curriculum document (Windows-1252 text, each line ending in its\n"
    "margin number) into a table of its units, topics and outcomes.\n"
    "\n"
    "  ovrgen          reads vx4417-strawman.txt in the current folder and writes\n"
    "                  OvrGen.csv beside it, replacing an earlier one\n"
    "  ovrgen FILE     reads FILE and writes the table beside it, named after it:\n"
    "                  guideline.txt gives guideline.csv; with several files,\n"
    "                  each in turn, and one that fails stops none of the others\n"
    "  ovrgen FILE.pdf reads the PDF's words with pdftotext -bbox-layout (Debian's\n"
    "                  poppler-utils), lays them out by where they stand and\n"
    "                  writes FILE.csv\n"
    "\n"
    "Warnings about the document go to standard error; the table is written all\n"
    "the same, unless FILE gives no row or is binary data (a .docx, say): then\n"
    "no table is written, an earlier one stays, and the exit status is 1.\n"
    "\n"
    "Options:\n"
    "  -o, --output TABLE\n"
    "                  write the table of the one FILE to TABLE, in any folder;\n"
    "                  \"-\" writes it to standard output\n"
    "  --utf8          write the table in UTF-8, for databases and scripts; by\n"
    "                  default it is Windows-1252, as the document\n"
    "  --summary       print per knowledge area of the document (FILE, or\n"
    "                  vx4417-strawman.txt) its units, topics, sub-items, outcomes\n"
    "                  by level and hours, instead of writing the table\n"
    "  --compare OLD NEW\n"
    "                  compare two drafts, each a document ovrgen converts: print\n"
    "                  per area the units, hours, topics and outcomes that\n"
    "                  changed, and write one row per changed element to\n"
    "                  NEW-changes.csv beside NEW (or to -o's CHANGES)\n"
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
    // LineaMensaje gives no line end, so both are added here and the message is ready to print as
    // it stands.
    d.mensaje = LineaMensaje(motivo) + "\nTry 'ovrgen --help'.\n";
    return d;
}

// What the arguments ask for, read once; DecidirOpciones then checks that it goes together.
struct Pedido {
    bool preparar = false;
    bool resumir = false;
    bool comparar = false;
    // These two are recorded even without --prepare, so that DecidirOpciones can refuse them by
    // name instead of calling them unknown.
    bool unir = false;
    bool renumerar = false;
    bool utf8 = false;
    // Serves as the mark that -o was given and as the spelling that later messages quote back to
    // the user.
    std::string opcionTabla;  // how -o was written ("-o", "--output"), empty when it was not
    std::string tabla;
    std::vector<std::string> archivos;
};

constexpr std::string_view kOpcionTablaLarga = "--output";

// Takes `valor` as the TABLE of `opcion` (-o, --output); the mistake, empty when there is none.
std::string TomarTabla(Pedido& p, const std::string& opcion, const std::string& valor) {
    // Either spelling sets the same field, so "-o a.csv --output b.csv" is refused as well.
    // Nothing is stored until every check here has passed.
    if (!p.opcionTabla.empty()) return "give -o (--output) once";
    if (valor.empty()) return opcion + " takes the table's file name (\"-\" for standard output)";
    // An option after -o is far likelier a forgotten name than a table of that name.
    if (valor != "-" && valor[0] == '-')
        return opcion + " takes the table's file name, not '" + valor + "'; write ./" + valor +
               " for a file of that name";
    p.opcionTabla = opcion;
    p.tabla = valor;
    return {};
}

// Reads the arguments into `p`; the mistake, empty when there is none.
std::string Leer(const std::vector<std::string>& argumentos, Pedido& p) {
    // Once "--" has been read, whatever follows is a file name, even "-o" or a second "--".
    bool soloArchivos = false;
    for (std::size_t k = 0; k < argumentos.size(); ++k) {
        const std::string& a = argumentos[k];
        std::string error;
        // The size test lets a lone "-" and an empty argument through as file names. Whether they
        // are acceptable depends on the mode, which may not have been read yet, so that is decided
        // later.
        if (soloArchivos || a.size() < 2 || a[0] != '-') {
            p.archivos.push_back(a);
        } else if (a == "--") {
            soloArchivos = true;
        } else if (a == "--prepare" && !p.preparar) {
            // Each of the three modes is taken once, and a repeat falls through to the last
            // branch. The plain flags further down may be repeated without effect.
            p.preparar = true;
        } else if (a == "--summary" && !p.resumir) {
            p.resumir = true;
        } else if (a == "--compare" && !p.comparar) {
            p.comparar = true;
        } else if (a == kOpcionUnirPartidas) {
            p.unir = true;
        } else if (a == kOpcionRenumerar) {
            p.renumerar = true;
        } else if (a == "--utf8") {
            p.utf8 = true;
        } else if (a == "-o" || a == kOpcionTablaLarga) {
            // The increment consumes the value, so the loop does not read it again as a file. When
            // -o comes last, an empty value is passed and TomarTabla reports the missing name.
            error = k + 1 < argumentos.size() ? TomarTabla(p, a, argumentos[++k])
                                              : TomarTabla(p, a, {});
        } else if (a.rfind(std::string(kOpcionTablaLarga) + "=", 0) == 0) {
            // The extra 1 skips the "=": "--output=t.csv" is cut at 9 and gives "t.csv".
            // "--output=" gives an empty value, which TomarTabla refuses.
            error = TomarTabla(p, std::string(kOpcionTablaLarga),
                               a.substr(kOpcionTablaLarga.size() + 1));
        } else {
            error = "unknown option '" + a + "'";
        }
        // Reading stops at the first mistake and leaves `p` half filled, so a caller must not use
        // it after an error.
        if (!error.empty()) return error;
    }
    return {};
}

// The first two documents whose tables would be one file by name (NombreTabla, ClaveDeRuta), in a
// line that names both; empty when every document has a table of its own.
std::string TablaRepetida(const std::vector<std::string>& documentos, bool windows) {
    // Holds one key per document already seen, in the same order, so a position found here is also
    // that document's position in `documentos`.
    std::vector<std::string> claves;
    for (const std::string& documento : documentos) {
        // The tables are compared, not the documents: "a.txt" and "a.pdf" clash over "a.csv", and
        // so does one document named twice.
        const std::string clave = ClaveDeRuta(NombreTabla(documento), windows);
        const auto igual = std::find(claves.begin(), claves.end(), clave);
        if (igual != claves.end())
            return documentos[static_cast<std::size_t>(igual - claves.begin())] + " and " +
                   documento + " would both write the table " + NombreTabla(documento) +
                   "; convert one of them in a run of its own, with -o";
        claves.push_back(clave);
    }
    return {};
}

Decision DecidirPreparacion(const Pedido& p) {
    // "-" counts as a name here, because this runs before DecidirOpciones refuses it for the other
    // modes.
    if (p.archivos.size() != 1)
        return ErrorDeUso("--prepare takes exactly one file name (\"-\" for standard input)");
    Decision d;
    d.accion = Accion::Preparar;
    d.archivos = p.archivos;
    d.preparar.unirPartidas = p.unir;
    d.preparar.renumerar = p.renumerar;
    return d;
}

// --compare OLD NEW: the change table goes beside NEW, or where -o says.
Decision DecidirComparacion(const Pedido& p) {
    if (p.archivos.size() != 2)
        return ErrorDeUso("--compare takes two documents: the earlier draft, then the new one");
    Decision d;
    d.accion = Accion::Comparar;
    d.archivos = p.archivos;
    // Stays empty when -o was not given.
    d.tabla = p.tabla;
    d.utf8 = p.utf8;
    return d;
}

}  // namespace

Decision DecidirOpciones(const std::vector<std::string>& argumentos, bool windows) {
    // The search stops at "--", so "ovrgen -- --help" names a file called "--help".
    const auto finOpciones = std::find(argumentos.begin(), argumentos.end(), "--");
    for (auto a = argumentos.begin(); a != finOpciones; ++a) {
        // "/?" asks for help on Windows only; elsewhere it is read as a file name.
        const bool ayuda = *a == "--help" || *a == "-h" || (windows && *a == "/?");
        if (!ayuda && *a != "--version") continue;
        // Neither may be combined with anything, so "--help doc.txt" is an error rather than help
        // with the file ignored.
        if (argumentos.size() != 1) return ErrorDeUso(*a + " takes no other argument");
        Decision d;
        d.accion = ayuda ? Accion::Ayuda : Accion::Version;
        return d;
    }
    Pedido p;
    const std::string error = Leer(argumentos, p);
    if (!error.empty()) return ErrorDeUso(error);
    // Each bool adds as 0 or 1, so a sum above 1 means that at least two modes were asked for.
    if (p.preparar + p.resumir + p.comparar > 1)
        return ErrorDeUso("--compare, --summary and --prepare go one at a time");
    // The option to blame if the next check fails: -o as it was spelt, or else --utf8. With
    // "--summary --utf8 -o t.csv" the message names -o.
    const std::string conTabla = p.opcionTabla.empty() ? "--utf8" : p.opcionTabla;
    if ((p.preparar || p.resumir) && (p.utf8 || !p.opcionTabla.empty()))
        return ErrorDeUso(conTabla + " goes with a conversion, not with " +
                          (p.preparar ? "--prepare" : "--summary"));
    // Must come before the next two checks, which take --prepare to be absent, and before the loop
    // that refuses "-", which --prepare accepts.
    if (p.preparar) return DecidirPreparacion(p);
    if (p.unir) return ErrorDeUso("--join-wrapped goes with --prepare");
    if (p.renumerar) return ErrorDeUso("--renumber goes with --prepare");
    for (const std::string& archivo : p.archivos)
        if (archivo == "-" || archivo.empty())
            return ErrorDeUso("name the document's file; standard input is read by --prepare");
    if (p.resumir && p.archivos.size() > 1) return ErrorDeUso("--summary takes one document");
    // Has to return before the check on -o below, which allows one document at most, while a
    // comparison has two and may still take -o.
    if (p.comparar) return DecidirComparacion(p);
    if (!p.opcionTabla.empty() && p.archivos.size() > 1)
        return ErrorDeUso(p.opcionTabla +
                          " names the table of one document; convert the others without it");
    // With several files -o is already ruled out, so each table takes its name from its document,
    // and two alike would overwrite one another.
    const std::string repetida = TablaRepetida(p.archivos, windows);
    if (!repetida.empty()) return ErrorDeUso(repetida);
    Decision d;
    // Without a file name, Convertir is chosen and `archivos` stays empty; -o and --utf8 still
    // carry over. A summary keeps its own action with or without a file.
    d.accion = p.resumir            ? Accion::Resumir
               : p.archivos.empty() ? Accion::Convertir
                                    : Accion::ConvertirArchivos;
    d.archivos = p.archivos;
    d.tabla = p.tabla;
    d.utf8 = p.utf8;
    return d;
}

std::vector<std::string> Argumentos(int argc, const char* const* argv) {
    std::vector<std::string> argumentos;
    // Starts at 1 to skip the program's name. The strings are copies, so they do not depend on
    // `argv` afterwards.
    for (int k = 1; k < argc; ++k) argumentos.emplace_back(argv[k]);
    return argumentos;
}

// The view is over a string literal, so it stays valid for the whole run.
std::string_view TextoAyuda() { return kAyuda; }

std::string TextoVersion() { return std::string("ovrgen ") + OVRGEN_VERSION + "\n"; }

}  // namespace ovrgen
