// The command line decides what a run does; nothing here touches a file.
#include "opciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consola.h"

namespace ovrgen {
namespace {

// Compares the action, the documents and the two settings of --prepare for each list. The table's
// name and encoding have a test of their own below, and so has the wording of the mistakes.
TEST(DecidirOpciones, EachArgumentListGivesItsAction) {
    struct Caso {
        std::vector<std::string> argumentos;
        // Passed to DecidirOpciones as an argument, so the rules of both platforms are tried on
        // whichever one runs the test: "/?" asks for help with true and is a file name with false.
        bool windows;
        Accion accion;
        // In the order given on the command line, which matters to --compare: the earlier draft
        // comes first.
        std::vector<std::string> archivos;
        // Left out of most rows, which then expect both settings off.
        bool unir = false;
        bool renumerar = false;
    };
    // A mode may stand before, between or after its documents. "--" ends the options, so in
    // {"--prepare", "--", "--prepare"} the first is the mode and the last is the document.
    // Repeating --join-wrapped changes nothing, but a repeated --summary is a mistake in itself,
    // since --summary alone is valid. "-" is a document for --prepare only. The rows of a mistake
    // expect no documents and no settings, even where the list held some: {"--prepare",
    // "--join-wrapped"} must leave unirPartidas false.
    const Caso casos[] = {
        {{}, false, Accion::Convertir, {}},
        {{"--help"}, false, Accion::Ayuda, {}},
        {{"-h"}, false, Accion::Ayuda, {}},
        {{"/?"}, true, Accion::Ayuda, {}},
        {{"/?"}, false, Accion::ConvertirArchivos, {"/?"}},  // a file name elsewhere
        // The help and the version stand alone: with anything else they are a mistake.
        {{"mydoc.txt", "--help"}, false, Accion::ErrorDeUso, {}},
        {{"--prepare", "doc.txt", "--help"}, false, Accion::ErrorDeUso, {}},
        {{"--bogus", "--help"}, false, Accion::ErrorDeUso, {}},
        {{"--help", "--help"}, false, Accion::ErrorDeUso, {}},
        {{"-h", "--version"}, false, Accion::ErrorDeUso, {}},
        {{"/?", "doc.txt"}, true, Accion::ErrorDeUso, {}},
        {{"/?", "doc.txt"}, false, Accion::ConvertirArchivos, {"/?", "doc.txt"}},  // two elsewhere
        {{"--version"}, false, Accion::Version, {}},
        {{"--version", "extra"}, false, Accion::ErrorDeUso, {}},
        {{"--version", "--prepare", "doc.txt"}, false, Accion::ErrorDeUso, {}},
        // After "--" they are file names.
        {{"--", "--help"}, false, Accion::ConvertirArchivos, {"--help"}},
        {{"--", "--version"}, false, Accion::ConvertirArchivos, {"--version"}},
        {{"--summary", "--", "-h"}, false, Accion::Resumir, {"-h"}},
        {{"--prepare", "doc.txt"}, false, Accion::Preparar, {"doc.txt"}},
        {{"--compare", "old.pdf", "new.txt"}, false, Accion::Comparar, {"old.pdf", "new.txt"}},
        {{"old.txt", "--compare", "new.txt"}, false, Accion::Comparar, {"old.txt", "new.txt"}},
        {{"--compare", "a.txt", "a.txt"}, false, Accion::Comparar, {"a.txt", "a.txt"}},
        {{"doc.txt", "--prepare"}, false, Accion::Preparar, {"doc.txt"}},
        {{"--prepare", "-"}, false, Accion::Preparar, {"-"}},
        {{"--prepare", "--", "--prepare"}, false, Accion::Preparar, {"--prepare"}},
        {{"--prepare", "--prepare"}, false, Accion::ErrorDeUso, {}},
        {{"--prepare", "--join-wrapped", "doc.txt"}, false, Accion::Preparar, {"doc.txt"}, true},
        {{"--prepare", "doc.txt", "--join-wrapped"}, false, Accion::Preparar, {"doc.txt"}, true},
        {{"--join-wrapped", "--prepare", "-"}, false, Accion::Preparar, {"-"}, true},
        {{"--prepare", "--join-wrapped", "doc.txt", "--join-wrapped"},
         false,
         Accion::Preparar,
         {"doc.txt"},
         true},
        {{"--prepare"}, false, Accion::ErrorDeUso, {}},
        {{"--prepare", "--join-wrapped"}, false, Accion::ErrorDeUso, {}},
        {{"--prepare", "a.txt", "b.txt"}, false, Accion::ErrorDeUso, {}},
        {{"--prepare", "--join-wrapped", "a.txt", "b.txt"}, false, Accion::ErrorDeUso, {}},
        {{"a.txt", "--prepare", "b.txt"}, false, Accion::ErrorDeUso, {}},
        {{"mydoc.txt"}, false, Accion::ConvertirArchivos, {"mydoc.txt"}},
        {{"dir/my doc.txt"}, false, Accion::ConvertirArchivos, {"dir/my doc.txt"}},
        {{"--", "-odd.txt"}, false, Accion::ConvertirArchivos, {"-odd.txt"}},
        {{"a.txt", "b.txt"}, false, Accion::ConvertirArchivos, {"a.txt", "b.txt"}},
        {{"b.txt", "a.txt", "c.pdf"}, false, Accion::ConvertirArchivos, {"b.txt", "a.txt", "c.pdf"}},
        {{"a.txt", "--", "-b.txt"}, false, Accion::ConvertirArchivos, {"a.txt", "-b.txt"}},
        {{"a.txt", "-"}, false, Accion::ErrorDeUso, {}},
        {{"a.txt", ""}, false, Accion::ErrorDeUso, {}},
        {{"-v"}, false, Accion::ErrorDeUso, {}},
        {{"--Help"}, false, Accion::ErrorDeUso, {}},
        {{"mydoc.txt", "-x"}, false, Accion::ErrorDeUso, {}},
        {{"-"}, false, Accion::ErrorDeUso, {}},
        {{""}, false, Accion::ErrorDeUso, {}},
        {{"--join-wrapped"}, false, Accion::ErrorDeUso, {}},  // only --prepare joins
        {{"mydoc.txt", "--join-wrapped"}, false, Accion::ErrorDeUso, {}},
        {{"--summary"}, false, Accion::Resumir, {}},
        {{"--summary", "mydoc.txt"}, false, Accion::Resumir, {"mydoc.txt"}},
        {{"mydoc.txt", "--summary"}, false, Accion::Resumir, {"mydoc.txt"}},
        {{"--summary", "--", "--summary"}, false, Accion::Resumir, {"--summary"}},
        {{"--summary", "--help"}, false, Accion::ErrorDeUso, {}},
        {{"--summary", "--summary"}, false, Accion::ErrorDeUso, {}},
        {{"--summary", "a.txt", "b.txt"}, false, Accion::ErrorDeUso, {}},
        {{"--summary", "-"}, false, Accion::ErrorDeUso, {}},
        {{"--summary", "--prepare", "doc.txt"}, false, Accion::ErrorDeUso, {}},
        {{"--prepare", "-", "--summary"}, false, Accion::ErrorDeUso, {}},
        {{"--summary", "--join-wrapped", "doc.txt"}, false, Accion::ErrorDeUso, {}},
        {{"--prepare", "--renumber", "doc.txt"}, false, Accion::Preparar, {"doc.txt"}, false, true},
        {{"doc.txt", "--renumber", "--join-wrapped", "--prepare"},
         false,
         Accion::Preparar,
         {"doc.txt"},
         true,
         true},
        {{"--renumber"}, false, Accion::ErrorDeUso, {}},  // only --prepare numbers lines
        {{"mydoc.txt", "--renumber"}, false, Accion::ErrorDeUso, {}},
        {{"--summary", "--renumber"}, false, Accion::ErrorDeUso, {}},
    };
    for (const Caso& caso : casos) {
        std::string nombre;
        // The brackets show where each argument begins and ends: {"dir/my doc.txt"} is printed as
        // [dir/my doc.txt], an empty argument as [], and no arguments at all as nothing.
        for (const std::string& a : caso.argumentos) nombre += "[" + a + "]";
        const Decision d = DecidirOpciones(caso.argumentos, caso.windows);
        // These four are EXPECT and not ASSERT, so a wrong row reports every difference and the
        // rows after it still run.
        EXPECT_EQ(d.accion, caso.accion) << nombre;
        EXPECT_EQ(d.archivos, caso.archivos) << nombre;
        EXPECT_EQ(d.preparar.unirPartidas, caso.unir) << nombre;
        EXPECT_EQ(d.preparar.renumerar, caso.renumerar) << nombre;
        // Called with position 0, rfind can match only at the very start, so it tests the prefix
        // without searching the rest of the message.
        if (d.accion == Accion::ErrorDeUso) {
            // The mistake on one line, then where the usage is; never the whole usage, which
            // would push that line off the screen.
            EXPECT_EQ(d.mensaje.rfind("ovrgen: ", 0), 0u) << nombre;
            const std::size_t finPrimera = d.mensaje.find('\n');
            // Without a line break finPrimera would be npos, and npos + 1 wraps round to 0: the
            // check below would then compare the whole message. The ASSERT ends the test before
            // that.
            ASSERT_NE(finPrimera, std::string::npos) << nombre;
            EXPECT_EQ(d.mensaje.substr(finPrimera + 1), "Try 'ovrgen --help'.\n") << nombre;
        }
    }
}

// Checks the exact wording, so a change to a message in DecidirOpciones has to be made here too.
// The table holds only the first line; the second is the same for every mistake and is added in
// the loop.
TEST(DecidirOpciones, AMistakeIsNamedOnItsLine) {
    struct Caso {
        std::vector<std::string> argumentos;
        bool windows;
        const char* linea;
    };
    // Where a list holds more than one mistake, the row fixes which one is named. {"--bogus",
    // "--version"} complains of --version, not of the unknown option, and {"--compare", "a.txt",
    // "-"} of standard input, not of the number of documents. An option is named as it was typed,
    // -o or --output, and without its value: "--output=-" gives "--output". For a.txt and a.pdf
    // the message gives both documents and the table they share, a.csv.
    const Caso casos[] = {
        {{"--version", "extra"}, false, "ovrgen: --version takes no other argument"},
        {{"mydoc.txt", "--help"}, false, "ovrgen: --help takes no other argument"},
        {{"-h", "-h"}, false, "ovrgen: -h takes no other argument"},
        {{"/?", "doc.txt"}, true, "ovrgen: /? takes no other argument"},
        {{"--bogus", "--version"}, false, "ovrgen: --version takes no other argument"},
        {{"-v"}, false, "ovrgen: unknown option '-v'"},
        {{"mydoc.txt", "--Help"}, false, "ovrgen: unknown option '--Help'"},
        {{"--summary", "a.txt", "b.txt"}, false, "ovrgen: --summary takes one document"},
        {{"-o", "t.csv", "a.txt", "b.txt"},
         false,
         "ovrgen: -o names the table of one document; convert the others without it"},
        {{"a.txt", "a.pdf"},
         false,
         "ovrgen: a.txt and a.pdf would both write the table a.csv; convert one of them in a run "
         "of its own, with -o"},
        {{"-o"}, false, "ovrgen: -o takes the table's file name (\"-\" for standard output)"},
        {{"a.txt", "--output", "--utf8"},
         false,
         "ovrgen: --output takes the table's file name, not '--utf8'; write ./--utf8 for a file "
         "of that name"},
        {{"-o", "a.csv", "-o", "b.csv"}, false, "ovrgen: give -o (--output) once"},
        {{"--utf8", "--prepare", "a.txt"},
         false,
         "ovrgen: --utf8 goes with a conversion, not with --prepare"},
        {{"--summary", "--output=-"},
         false,
         "ovrgen: --output goes with a conversion, not with --summary"},
        {{"--summary", "--prepare", "x"},
         false,
         "ovrgen: --compare, --summary and --prepare go one at a time"},
        {{"--compare", "a.txt", "--summary", "b.txt"},
         false,
         "ovrgen: --compare, --summary and --prepare go one at a time"},
        {{"--compare", "a.txt"},
         false,
         "ovrgen: --compare takes two documents: the earlier draft, then the new one"},
        {{"--compare", "a.txt", "b.txt", "c.txt"},
         false,
         "ovrgen: --compare takes two documents: the earlier draft, then the new one"},
        {{"--compare", "a.txt", "-"},
         false,
         "ovrgen: name the document's file; standard input is read by --prepare"},
        {{"--prepare"},
         false,
         "ovrgen: --prepare takes exactly one file name (\"-\" for standard input)"},
        {{"--join-wrapped"}, false, "ovrgen: --join-wrapped goes with --prepare"},
        {{"-"}, false, "ovrgen: name the document's file; standard input is read by --prepare"},
    };
    for (const Caso& c : casos) {
        const Decision d = DecidirOpciones(c.argumentos, c.windows);
        // The expected line is the label here, since it tells the rows apart and says what was
        // being tried.
        EXPECT_EQ(d.accion, Accion::ErrorDeUso) << c.linea;
        // Equality, not a search, so nothing may stand before the line, between the two lines or
        // after them.
        EXPECT_EQ(d.mensaje, std::string(c.linea) + "\nTry 'ovrgen --help'.\n");
    }
}

// -o and --utf8 go with a conversion, before or after the documents; -o with one at most. Two
// documents that would write one table are refused whatever way their names are spelt.
TEST(DecidirOpciones, TheTableIsNamedAndEncodedForAConversion) {
    // Unlike the first table, every row here states all its fields, as the table's name and
    // encoding are what is being tried.
    struct Caso {
        std::vector<std::string> argumentos;
        bool windows;
        Accion accion;
        std::vector<std::string> archivos;
        // Empty when no -o was given. That is never in doubt, because -o refuses an empty value.
        // "-" stands for standard output.
        std::string tabla;
        // Expected false in every refused row, even in {"--summary", "--utf8"}, where the option
        // was given.
        bool utf8;
    };
    // The value may be the next argument or follow "--output=", but "-oa.csv" is refused. A value
    // that begins with a dash is refused too, except "-" itself. Repeating --utf8 is harmless,
    // while a second --output is a mistake even with the same name. Two documents clash when their
    // tables would be one file: "a" and "a.csv" both give a.csv, and "./notes//a.pdf" gives the
    // table of "notes/a.txt". "A.txt" and "a.pdf" clash only with Windows rules, where case does
    // not tell files apart. "a.b.txt" gives a.b.csv and so goes with "a.txt".
    const Caso casos[] = {
        {{"-o", "out/t.csv", "a.txt"}, false, Accion::ConvertirArchivos, {"a.txt"}, "out/t.csv", false},
        {{"a.txt", "--output", "t.csv"}, false, Accion::ConvertirArchivos, {"a.txt"}, "t.csv", false},
        {{"--output=t.csv", "a.txt"}, false, Accion::ConvertirArchivos, {"a.txt"}, "t.csv", false},
        {{"a.txt", "-o", "-"}, false, Accion::ConvertirArchivos, {"a.txt"}, "-", false},
        {{"-o", "-", "--utf8"}, false, Accion::Convertir, {}, "-", true},
        {{"-o", "t.csv"}, false, Accion::Convertir, {}, "t.csv", false},
        {{"--utf8"}, false, Accion::Convertir, {}, "", true},
        {{"--compare", "-o", "c.csv", "a.txt", "b.txt", "--utf8"},
         false,
         Accion::Comparar,
         {"a.txt", "b.txt"},
         "c.csv",
         true},
        {{"a.txt", "--utf8", "b.txt", "--utf8"},
         false,
         Accion::ConvertirArchivos,
         {"a.txt", "b.txt"},
         "",
         true},
        // After "--", -o and --utf8 are documents.
        {{"--", "-o", "t.csv"}, false, Accion::ConvertirArchivos, {"-o", "t.csv"}, "", false},
        {{"--utf8", "--", "--utf8"}, false, Accion::ConvertirArchivos, {"--utf8"}, "", true},
        // The value of -o is never an option, nor empty.
        {{"-o", "--", "a.txt"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"-o", "-x.csv", "a.txt"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"-o", "", "a.txt"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"--output=", "a.txt"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"a.txt", "-o"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"-oa.csv", "a.txt"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"--output", "a.csv", "--output", "a.csv", "a.txt"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"-o", "t.csv", "a.txt", "b.txt"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"-o", "t.csv", "--prepare", "a.txt"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"--summary", "--utf8"}, false, Accion::ErrorDeUso, {}, "", false},
        // Two documents, one table.
        {{"a.txt", "a.pdf"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"a.txt", "a.txt"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"a", "a.csv"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"notes/a.txt", "./notes//a.pdf"}, false, Accion::ErrorDeUso, {}, "", false},
        {{"A.txt", "a.pdf"}, true, Accion::ErrorDeUso, {}, "", false},
        {{"notes\\a.txt", "notes/a.pdf"}, true, Accion::ErrorDeUso, {}, "", false},
        {{"A.txt", "a.pdf"}, false, Accion::ConvertirArchivos, {"A.txt", "a.pdf"}, "", false},
        {{"notes/a.txt", "a.pdf"}, false, Accion::ConvertirArchivos, {"notes/a.txt", "a.pdf"}, "", false},
        {{"a.b.txt", "a.txt"}, false, Accion::ConvertirArchivos, {"a.b.txt", "a.txt"}, "", false},
    };
    for (const Caso& c : casos) {
        std::string nombre;
        for (const std::string& a : c.argumentos) nombre += "[" + a + "]";
        // Only the arguments and the platform go in. The clash of two tables is found from the
        // names alone, so none of these documents has to exist.
        const Decision d = DecidirOpciones(c.argumentos, c.windows);
        EXPECT_EQ(d.accion, c.accion) << nombre;
        EXPECT_EQ(d.archivos, c.archivos) << nombre;
        // Compared as typed: "out/t.csv" comes back with its folder, and a refused list comes back
        // with no name, whatever -o said.
        EXPECT_EQ(d.tabla, c.tabla) << nombre;
        EXPECT_EQ(d.utf8, c.utf8) << nombre;
    }
}

TEST(DecidirOpciones, ArgumentsAreTakenAfterTheProgramName) {
    // Unlike the argv of main, this array has no null pointer after its last element, so
    // Argumentos must go by the count it is given and not look for an end.
    const char* const argv[] = {"ovrgen", "--prepare", "doc.txt"};
    EXPECT_EQ(Argumentos(3, argv), (std::vector<std::string>{"--prepare", "doc.txt"}));
    // The same array with a count of 1 holds the program's name alone, and the two arguments
    // behind it must not be read.
    EXPECT_TRUE(Argumentos(1, argv).empty());
}

// Looks for the parts a user needs, not for the whole text, so the help may be reworded as long as
// each of these stays in it.
TEST(TextoAyuda, SaysWhatIsReadAndWrittenTheOptionsAndTheManual) {
    // Copied into a string of its own, which the searches and the measuring of lines below all
    // work on.
    const std::string ayuda(TextoAyuda());
    for (const char* parte : {"vx4417-strawman.txt", "OvrGen.csv", "ovrgen FILE", "guideline.csv",
                              "FILE.pdf", "pdftotext", "--summary", "--prepare", "--join-wrapped",
                              "-o, --output TABLE", "--utf8", "standard output",
                              "--help", "-h,", "/?", "--version", "man ovrgen"})
        EXPECT_NE(ayuda.find(parte), std::string::npos) << parte;
    // Has to come before back(), which is undefined on an empty string; the ASSERT ends the test
    // there.
    ASSERT_FALSE(ayuda.empty());
    // The loop below measures only lines that end in a line break. This check makes sure that the
    // last line ends in one, so that it is measured too.
    EXPECT_EQ(ayuda.back(), '\n');
    // It fits a terminal of 80 columns.
    for (std::size_t inicio = 0, fin; (fin = ayuda.find('\n', inicio)) != std::string::npos;
         inicio = fin + 1)
        EXPECT_LE(fin - inicio, 80u) << ayuda.substr(inicio, fin - inicio);
}

TEST(TextoVersion, IsTheProjectVersionOnALine) {
    // Built from OVRGEN_VERSION, so a new version number needs no change here.
    EXPECT_EQ(TextoVersion(), std::string("ovrgen ") + OVRGEN_VERSION + "\n");
}

// All three conditions must hold at once: something was printed, this process is alone on its
// console, and its input is that console. Waiting in any other case would hold up a prompt, a
// script or a service.
TEST(DebeEsperarEnter, OnlyWhenSomethingWasPrintedOnAConsoleOfItsOwnThatIsAlsoItsInput) {
    struct Caso {
        bool mostro;
        // How many processes share the console: 1 means this one alone, and 0 that there is no
        // console or that the count failed.
        unsigned long procesos;
        bool entradaConsola;
        bool espera;
        const char* como;
    };
    // The first row is the only one that waits. The second, third and fifth each change one value
    // of it, so each condition is seen to matter by itself. The last row has a count of 0 with
    // console input, and must not wait: the test has to be for exactly 1, not for fewer than 2.
    const Caso casos[] = {
        {true, 1, true, true, "double-click, a message printed"},
        {false, 1, true, false, "double-click, nothing printed"},
        {true, 2, true, false, "from a Command Prompt"},
        {true, 3, true, false, "from a script run by a prompt"},
        {true, 1, false, false, "its own console, standard input redirected"},
        {true, 0, false, false, "no console at all (a service, a test runner)"},
        {true, 0, true, false, "a console that cannot be counted"},
    };
    // The state of the console is made up for each row, so the rule is tried on every platform and
    // without a real console. Only the POSIX check after the loop asks the system.
    for (const Caso& c : casos)
        EXPECT_EQ(DebeEsperarEnter(c.mostro, ConsultaConsola{c.procesos, c.entradaConsola}),
                  c.espera)
            << c.como;
#ifndef _WIN32
    // The POSIX side never waits.
    EXPECT_FALSE(DebeEsperarEnter(true, ConsultarConsola()));
#endif
}

}  // namespace
}  // namespace ovrgen
