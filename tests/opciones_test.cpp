// The command line decides what a run does; nothing here touches a file.
#include "opciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consola.h"

namespace ovrgen {
namespace {

TEST(DecidirOpciones, EachArgumentListGivesItsAction) {
    struct Caso {
        std::vector<std::string> argumentos;
        bool windows;
        Accion accion;
        std::string archivo;
        bool unir = false;
        bool renumerar = false;
    };
    const Caso casos[] = {
        {{}, false, Accion::Convertir, ""},
        {{"--help"}, false, Accion::Ayuda, ""},
        {{"-h"}, false, Accion::Ayuda, ""},
        {{"/?"}, true, Accion::Ayuda, ""},
        {{"/?"}, false, Accion::ConvertirArchivo, "/?"},  // a file name elsewhere
        // The help and the version stand alone: with anything else they are a mistake.
        {{"mydoc.txt", "--help"}, false, Accion::ErrorDeUso, ""},
        {{"--prepare", "doc.txt", "--help"}, false, Accion::ErrorDeUso, ""},
        {{"--bogus", "--help"}, false, Accion::ErrorDeUso, ""},
        {{"--help", "--help"}, false, Accion::ErrorDeUso, ""},
        {{"-h", "--version"}, false, Accion::ErrorDeUso, ""},
        {{"/?", "doc.txt"}, true, Accion::ErrorDeUso, ""},
        {{"/?", "doc.txt"}, false, Accion::ErrorDeUso, ""},  // two documents elsewhere
        {{"--version"}, false, Accion::Version, ""},
        {{"--version", "extra"}, false, Accion::ErrorDeUso, ""},
        {{"--version", "--prepare", "doc.txt"}, false, Accion::ErrorDeUso, ""},
        // After "--" they are file names.
        {{"--", "--help"}, false, Accion::ConvertirArchivo, "--help"},
        {{"--", "--version"}, false, Accion::ConvertirArchivo, "--version"},
        {{"--summary", "--", "-h"}, false, Accion::Resumir, "-h"},
        {{"--prepare", "doc.txt"}, false, Accion::Preparar, "doc.txt"},
        {{"doc.txt", "--prepare"}, false, Accion::Preparar, "doc.txt"},
        {{"--prepare", "-"}, false, Accion::Preparar, "-"},
        {{"--prepare", "--", "--prepare"}, false, Accion::Preparar, "--prepare"},
        {{"--prepare", "--prepare"}, false, Accion::ErrorDeUso, ""},
        {{"--prepare", "--join-wrapped", "doc.txt"}, false, Accion::Preparar, "doc.txt", true},
        {{"--prepare", "doc.txt", "--join-wrapped"}, false, Accion::Preparar, "doc.txt", true},
        {{"--join-wrapped", "--prepare", "-"}, false, Accion::Preparar, "-", true},
        {{"--prepare", "--join-wrapped", "doc.txt", "--join-wrapped"},
         false,
         Accion::Preparar,
         "doc.txt",
         true},
        {{"--prepare"}, false, Accion::ErrorDeUso, ""},
        {{"--prepare", "--join-wrapped"}, false, Accion::ErrorDeUso, ""},
        {{"--prepare", "a.txt", "b.txt"}, false, Accion::ErrorDeUso, ""},
        {{"--prepare", "--join-wrapped", "a.txt", "b.txt"}, false, Accion::ErrorDeUso, ""},
        {{"a.txt", "--prepare", "b.txt"}, false, Accion::ErrorDeUso, ""},
        {{"mydoc.txt"}, false, Accion::ConvertirArchivo, "mydoc.txt"},
        {{"dir/my doc.txt"}, false, Accion::ConvertirArchivo, "dir/my doc.txt"},
        {{"--", "-odd.txt"}, false, Accion::ConvertirArchivo, "-odd.txt"},
        {{"a.txt", "b.txt"}, false, Accion::ErrorDeUso, ""},
        {{"-v"}, false, Accion::ErrorDeUso, ""},
        {{"--Help"}, false, Accion::ErrorDeUso, ""},
        {{"mydoc.txt", "-x"}, false, Accion::ErrorDeUso, ""},
        {{"-"}, false, Accion::ErrorDeUso, ""},
        {{""}, false, Accion::ErrorDeUso, ""},
        {{"--join-wrapped"}, false, Accion::ErrorDeUso, ""},  // only --prepare joins
        {{"mydoc.txt", "--join-wrapped"}, false, Accion::ErrorDeUso, ""},
        {{"--summary"}, false, Accion::Resumir, ""},
        {{"--summary", "mydoc.txt"}, false, Accion::Resumir, "mydoc.txt"},
        {{"mydoc.txt", "--summary"}, false, Accion::Resumir, "mydoc.txt"},
        {{"--summary", "--", "--summary"}, false, Accion::Resumir, "--summary"},
        {{"--summary", "--help"}, false, Accion::ErrorDeUso, ""},
        {{"--summary", "--summary"}, false, Accion::ErrorDeUso, ""},
        {{"--summary", "a.txt", "b.txt"}, false, Accion::ErrorDeUso, ""},
        {{"--summary", "-"}, false, Accion::ErrorDeUso, ""},
        {{"--summary", "--prepare", "doc.txt"}, false, Accion::ErrorDeUso, ""},
        {{"--prepare", "-", "--summary"}, false, Accion::ErrorDeUso, ""},
        {{"--summary", "--join-wrapped", "doc.txt"}, false, Accion::ErrorDeUso, ""},
        {{"--prepare", "--renumber", "doc.txt"}, false, Accion::Preparar, "doc.txt", false, true},
        {{"doc.txt", "--renumber", "--join-wrapped", "--prepare"},
         false,
         Accion::Preparar,
         "doc.txt",
         true,
         true},
        {{"--renumber"}, false, Accion::ErrorDeUso, ""},  // only --prepare numbers lines
        {{"mydoc.txt", "--renumber"}, false, Accion::ErrorDeUso, ""},
        {{"--summary", "--renumber"}, false, Accion::ErrorDeUso, ""},
    };
    for (const Caso& caso : casos) {
        std::string nombre;
        for (const std::string& a : caso.argumentos) nombre += "[" + a + "]";
        const Decision d = DecidirOpciones(caso.argumentos, caso.windows);
        EXPECT_EQ(d.accion, caso.accion) << nombre;
        EXPECT_EQ(d.archivo, caso.archivo) << nombre;
        EXPECT_EQ(d.preparar.unirPartidas, caso.unir) << nombre;
        EXPECT_EQ(d.preparar.renumerar, caso.renumerar) << nombre;
        if (d.accion == Accion::ErrorDeUso) {
            // The mistake on one line, then where the usage is; never the whole usage, which
            // would push that line off the screen.
            EXPECT_EQ(d.mensaje.rfind("ovrgen: ", 0), 0u) << nombre;
            const std::size_t finPrimera = d.mensaje.find('\n');
            ASSERT_NE(finPrimera, std::string::npos) << nombre;
            EXPECT_EQ(d.mensaje.substr(finPrimera + 1), "Try 'ovrgen --help'.\n") << nombre;
        }
    }
}

TEST(DecidirOpciones, AMistakeIsNamedOnItsLine) {
    struct Caso {
        std::vector<std::string> argumentos;
        bool windows;
        const char* linea;
    };
    const Caso casos[] = {
        {{"--version", "extra"}, false, "ovrgen: --version takes no other argument"},
        {{"mydoc.txt", "--help"}, false, "ovrgen: --help takes no other argument"},
        {{"-h", "-h"}, false, "ovrgen: -h takes no other argument"},
        {{"/?", "doc.txt"}, true, "ovrgen: /? takes no other argument"},
        {{"--bogus", "--version"}, false, "ovrgen: --version takes no other argument"},
        {{"-v"}, false, "ovrgen: unknown option '-v'"},
        {{"mydoc.txt", "--Help"}, false, "ovrgen: unknown option '--Help'"},
        {{"a.txt", "b.txt"}, false, "ovrgen: give one document at a time"},
        {{"--summary", "--prepare", "x"},
         false,
         "ovrgen: --summary and --prepare go one at a time"},
        {{"--prepare"},
         false,
         "ovrgen: --prepare takes exactly one file name (\"-\" for standard input)"},
        {{"--join-wrapped"}, false, "ovrgen: --join-wrapped goes with --prepare"},
        {{"-"}, false, "ovrgen: name the document's file; standard input is read by --prepare"},
    };
    for (const Caso& c : casos) {
        const Decision d = DecidirOpciones(c.argumentos, c.windows);
        EXPECT_EQ(d.accion, Accion::ErrorDeUso) << c.linea;
        EXPECT_EQ(d.mensaje, std::string(c.linea) + "\nTry 'ovrgen --help'.\n");
    }
}

TEST(DecidirOpciones, ArgumentsAreTakenAfterTheProgramName) {
    const char* const argv[] = {"ovrgen", "--prepare", "doc.txt"};
    EXPECT_EQ(Argumentos(3, argv), (std::vector<std::string>{"--prepare", "doc.txt"}));
    EXPECT_TRUE(Argumentos(1, argv).empty());
}

TEST(TextoAyuda, SaysWhatIsReadAndWrittenTheOptionsAndTheManual) {
    const std::string ayuda(TextoAyuda());
    for (const char* parte : {"vx4417-strawman.txt", "OvrGen.csv", "ovrgen FILE", "guideline.csv",
                              "FILE.pdf", "pdftotext", "--summary", "--prepare", "--join-wrapped",
                              "--help", "-h,", "/?", "--version", "man ovrgen"})
        EXPECT_NE(ayuda.find(parte), std::string::npos) << parte;
    ASSERT_FALSE(ayuda.empty());
    EXPECT_EQ(ayuda.back(), '\n');
    // It fits a terminal of 80 columns.
    for (std::size_t inicio = 0, fin; (fin = ayuda.find('\n', inicio)) != std::string::npos;
         inicio = fin + 1)
        EXPECT_LE(fin - inicio, 80u) << ayuda.substr(inicio, fin - inicio);
}

TEST(TextoVersion, IsTheProjectVersionOnALine) {
    EXPECT_EQ(TextoVersion(), std::string("ovrgen ") + OVRGEN_VERSION + "\n");
}

TEST(DebeEsperarEnter, OnlyWhenSomethingWasPrintedOnAConsoleOfItsOwnThatIsAlsoItsInput) {
    struct Caso {
        bool mostro;
        unsigned long procesos;
        bool entradaConsola;
        bool espera;
        const char* como;
    };
    const Caso casos[] = {
        {true, 1, true, true, "double-click, a message printed"},
        {false, 1, true, false, "double-click, nothing printed"},
        {true, 2, true, false, "from a Command Prompt"},
        {true, 3, true, false, "from a script run by a prompt"},
        {true, 1, false, false, "its own console, standard input redirected"},
        {true, 0, false, false, "no console at all (a service, a test runner)"},
        {true, 0, true, false, "a console that cannot be counted"},
    };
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
