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
    };
    const Caso casos[] = {
        {{}, false, Accion::Convertir, ""},
        {{"--help"}, false, Accion::Ayuda, ""},
        {{"-h"}, false, Accion::Ayuda, ""},
        {{"/?"}, true, Accion::Ayuda, ""},
        {{"/?"}, false, Accion::ConvertirIgnorando, ""},  // a file name elsewhere
        {{"mydoc.txt", "--help"}, false, Accion::Ayuda, ""},
        {{"--prepare", "doc.txt", "--help"}, false, Accion::Ayuda, ""},
        {{"--version"}, false, Accion::Version, ""},
        {{"--version", "--prepare", "doc.txt"}, false, Accion::Version, ""},
        {{"--prepare", "doc.txt"}, false, Accion::Preparar, "doc.txt"},
        {{"--prepare", "-"}, false, Accion::Preparar, "-"},
        {{"--prepare", "--prepare"}, false, Accion::Preparar, "--prepare"},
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
        {{"mydoc.txt"}, false, Accion::ConvertirIgnorando, ""},
        {{"--join-wrapped"}, false, Accion::ConvertirIgnorando, ""},  // only --prepare joins
        {{"--Help", "-x", ""}, false, Accion::ConvertirIgnorando, ""},
    };
    for (const Caso& caso : casos) {
        std::string nombre;
        for (const std::string& a : caso.argumentos) nombre += "[" + a + "]";
        const Decision d = DecidirOpciones(caso.argumentos, caso.windows);
        EXPECT_EQ(d.accion, caso.accion) << nombre;
        EXPECT_EQ(d.archivo, caso.archivo) << nombre;
        EXPECT_EQ(d.unirPartidas, caso.unir) << nombre;
        if (d.accion == Accion::ConvertirIgnorando) {
            EXPECT_EQ(d.ignorados, caso.argumentos) << nombre;
        }
        if (d.accion == Accion::ErrorDeUso) {
            EXPECT_EQ(d.mensaje.find('\n'), d.mensaje.size() - 1) << nombre;
            EXPECT_NE(d.mensaje.find("--prepare"), std::string::npos) << nombre;
            EXPECT_NE(d.mensaje.find("--join-wrapped"), std::string::npos) << nombre;
        }
    }
}

TEST(DecidirOpciones, ArgumentsAreTakenAfterTheProgramName) {
    const char* const argv[] = {"ovrgen", "--prepare", "doc.txt"};
    EXPECT_EQ(Argumentos(3, argv), (std::vector<std::string>{"--prepare", "doc.txt"}));
    EXPECT_TRUE(Argumentos(1, argv).empty());
}

TEST(TextoAyuda, SaysWhatIsReadAndWrittenTheOptionsAndTheManual) {
    const std::string ayuda(TextoAyuda());
    for (const char* parte : {"vx4417-strawman.txt", "OvrGen.csv", "--prepare FILE",
                              "--join-wrapped", "--help", "-h,", "/?", "--version", "man ovrgen"})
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

TEST(LineaIgnorados, NamesAFewArgumentsTheFilesAndHowToPrepareAnotherDocument) {
    const std::string una = LineaIgnorados({"mydoc.txt"});
    EXPECT_EQ(una.rfind("ovrgen: warning: arguments ignored ('mydoc.txt')", 0), 0u) << una;
    for (const char* parte : {"vx4417-strawman.txt", "OvrGen.csv", "ovrgen --prepare FILE"})
        EXPECT_NE(una.find(parte), std::string::npos) << parte;
    EXPECT_EQ(una.find('\n'), una.size() - 1);

    const std::string cinco = LineaIgnorados({"a", "b", "c", "d", "e"});
    EXPECT_NE(cinco.find("('a' 'b' 'c' and 2 more)"), std::string::npos) << cinco;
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
