// The run of pdftotext, tried with small shell scripts that the tests write into a temporary
// folder and put on the PATH as `pdftotext`: they show the arguments the program gets, fail as a
// damaged PDF makes pdftotext fail, and write megabytes on both streams. The quoting of the
// Windows command line is checked against a plain parser of the C runtime's rules.
#include "texto_de_pdf.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "frases_pdf.h"
#include "todos_los_textos.h"

namespace ovrgen {
namespace {

// A temporary folder that stands alone on the PATH while the test runs; `Programa` writes the
// `pdftotext` in it.
class PathDePrueba : public ::testing::Test {
protected:
    void SetUp() override {
        char plantilla[] = "/tmp/ovrgen-pdftotext-XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        carpeta_ = plantilla;
        const char* path = std::getenv("PATH");
        habiaPath_ = path != nullptr;
        if (habiaPath_) pathAnterior_ = path;
        setenv("PATH", carpeta_.c_str(), 1);
    }
    void TearDown() override {
        if (habiaPath_)
            setenv("PATH", pathAnterior_.c_str(), 1);
        else
            unsetenv("PATH");
        std::filesystem::remove_all(carpeta_);
    }
    // Writes `cuerpo` as the shell script `pdftotext` of the folder; it finds the system's tools
    // on a PATH of its own.
    void Programa(const std::string& cuerpo) {
        const std::string ruta = carpeta_ + "/pdftotext";
        std::ofstream(ruta, std::ios::binary) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << cuerpo;
        ASSERT_EQ(chmod(ruta.c_str(), 0755), 0);
    }

    std::string carpeta_;

private:
    bool habiaPath_ = false;
    std::string pathAnterior_;
};

using LeerTextoDePdfTest = PathDePrueba;

TEST_F(LeerTextoDePdfTest, NoProgramOnThePath) {
    const TextoDePdf leido = LeerTextoDePdf("guideline.pdf");
    EXPECT_EQ(leido.fin, FinPdftotext::SinPrograma);
    EXPECT_EQ(leido.texto, "");
}

// A pdftotext that cannot be run is no missing one: the system's words say why.
TEST_F(LeerTextoDePdfTest, AProgramThatCannotRunIsAFailure) {
    const std::string ruta = carpeta_ + "/pdftotext";
    std::ofstream(ruta) << "#!/bin/sh\n";
    ASSERT_EQ(chmod(ruta.c_str(), 0644), 0);
    const TextoDePdf leido = LeerTextoDePdf("guideline.pdf");
    EXPECT_EQ(leido.fin, FinPdftotext::Fallido);
    EXPECT_EQ(leido.causa, "pdftotext cannot be started (Permission denied)");
}

// A failing pdftotext gives its own first error line, past its warnings, or, silent, how it ended;
// what it wrote on standard output before is dropped. poppler's words tell a locked PDF and a
// damaged one from other failures, whose line keeps them, controls escaped.
TEST_F(LeerTextoDePdfTest, AFailureGivesItsFirstErrorLineOrHowItEnded) {
    struct Caso {
        const char* script;
        const char* causa;
        FalloPdf clase;
    };
    const Caso casos[] = {
        {"printf 'half a page\\n'\n"
         "printf 'Syntax Warning: No valid XRef size in trailer\\n' >&2\n"
         "printf 'Syntax Error: Couldn'\\''t find trailer dictionary\\nSyntax Error: more\\n' >&2\n"
         "exit 1\n",
         "pdftotext says \"Syntax Error: Couldn't find trailer dictionary\"", FalloPdf::Danado},
        {"printf 'Syntax Error: Couldn'\\''t read xref table\\n' >&2\nexit 1\n",
         "pdftotext says \"Syntax Error: Couldn't read xref table\"", FalloPdf::Danado},
        {"printf 'Syntax Warning: May not be a PDF file (continuing anyway)\\n' >&2\nexit 1\n",
         "pdftotext says \"Syntax Warning: May not be a PDF file (continuing anyway)\"",
         FalloPdf::Danado},
        {"printf 'Syntax Error: Invalid page count 0\\n' >&2\nexit 1\n",
         "pdftotext says \"Syntax Error: Invalid page count 0\"", FalloPdf::Danado},
        {"printf '  Command Line Error: Incorrect password  \\r\\n' >&2\nexit 1\n",
         "pdftotext says \"Command Line Error: Incorrect password\"", FalloPdf::Cifrado},
        {"printf 'Permission Error: Copying of text from this document is not allowed.\\n' >&2\n"
         "exit 3\n",
         "pdftotext says \"Permission Error: Copying of text from this document is not allowed.\"",
         FalloPdf::Cifrado},
        {"printf 'Syntax Warning: odd\\n' >&2\nexit 99\n", "pdftotext says \"Syntax Warning: odd\"",
         FalloPdf::Otro},
        {"printf 'text\\n'\nexit 3\n", "pdftotext ended with exit status 3", FalloPdf::Otro},
        {"printf '\\n\\n' >&2\nkill -9 $$\n", "pdftotext was ended by signal 9", FalloPdf::Otro},
    };
    for (const Caso& caso : casos) {
        Programa(caso.script);
        const TextoDePdf leido = LeerTextoDePdf("guideline.pdf");
        EXPECT_EQ(leido.fin, FinPdftotext::Fallido) << caso.script;
        EXPECT_EQ(leido.causa, caso.causa) << caso.script;
        EXPECT_EQ(leido.texto, "") << caso.script;
        EXPECT_EQ(ClaseDeFalloPdftotext(leido.causa), caso.clase) << caso.script;
    }
    Programa("printf 'Internal Error: \\033]0;owned\\007 \\303\\251\\n' >&2\nexit 1\n");
    EXPECT_EQ(FrasePdftotextFallido("guideline.pdf", LeerTextoDePdf("guideline.pdf").causa),
              "guideline.pdf cannot be read: pdftotext says \"Internal Error: \\x1B]0;owned\\x07 "
              "\xC3\xA9\"");
}

// The file name is one argument, whatever it holds, and never an option: no shell reads it. The
// standard input of pdftotext is empty, never ours.
TEST_F(LeerTextoDePdfTest, TheFileNameIsOneArgumentAndNeverAnOption) {
    Programa(
        "for argumento in \"$@\"; do printf '[%s]\\n' \"$argumento\"; done\n"
        "if read linea; then printf 'stdin: %s\\n' \"$linea\"; fi\n");
    struct Caso {
        const char* archivo;
        const char* argumento;
    };
    const Caso casos[] = {
        {"guideline.pdf", "guideline.pdf"},
        {"my guideline 2.pdf", "my guideline 2.pdf"},
        {"-draft.pdf", "./-draft.pdf"},
        {"-bbox-layout", "./-bbox-layout"},
        {"notes/-v.pdf", "notes/-v.pdf"},
        {"/tmp/-v.pdf", "/tmp/-v.pdf"},
        {"it's \"a\" $HOME `ls` *.pdf; x", "it's \"a\" $HOME `ls` *.pdf; x"},
        {" \tblank.pdf ", " \tblank.pdf "},
    };
    for (const Caso& caso : casos) {
        const TextoDePdf leido = LeerTextoDePdf(caso.archivo);
        EXPECT_EQ(leido.fin, FinPdftotext::Leido) << caso.archivo;
        EXPECT_EQ(leido.texto, "[-bbox-layout]\n[" + std::string(caso.argumento) + "]\n[-]\n")
            << caso.archivo;
    }
}

// Megabytes on standard output are read whole, byte for byte, while megabytes on standard error
// come first: a runner that read one pipe before the other would stall on it with pdftotext.
TEST_F(LeerTextoDePdfTest, LargeOutputOnBothStreamsIsReadWhole) {
    constexpr std::size_t kBytes = 6000000;
    Programa(
        "yes 'warning on standard error' | head -c 3000000 >&2\n"
        "yes 'line of text 0123456789' | head -c 6000000\n"
        "printf 'Syntax Error: late\\n' >&2\n");
    const std::string linea = "line of text 0123456789\n";
    std::string esperado;
    while (esperado.size() < kBytes) esperado += linea;
    esperado.resize(kBytes);
    const TextoDePdf leido = LeerTextoDePdf("big.pdf");
    EXPECT_EQ(leido.fin, FinPdftotext::Leido);
    ASSERT_EQ(leido.texto.size(), kBytes);
    EXPECT_TRUE(leido.texto == esperado);
}

// Each call reaps its child: after many runs no zombie is left.
TEST_F(LeerTextoDePdfTest, NoChildIsLeftBehind) {
    Programa("printf 'x'\n");
    for (int k = 0; k < 50; ++k) ASSERT_EQ(LeerTextoDePdf("a.pdf").texto, "x");
    Programa("exit 1\n");
    for (int k = 0; k < 50; ++k) ASSERT_EQ(LeerTextoDePdf("a.pdf").fin, FinPdftotext::Fallido);
    // waitpid(-1) finds no child at all once every one has been waited for.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(PrimeraLineaDeError, TheFirstErrorLineOrElseTheFirstLine) {
    struct Caso {
        const char* errores;
        const char* linea;
    };
    const Caso casos[] = {
        {"", ""},
        {" \n\t\r\n", ""},
        {"Syntax Warning: a\nI/O Error: b\nSyntax Error: c\n", "I/O Error: b"},
        {"\n  Syntax Warning: a  \r\nSyntax Warning: b\n", "Syntax Warning: a"},
        {"no line end at all", "no line end at all"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(PrimeraLineaDeError(caso.errores), caso.linea) << caso.errores;
    EXPECT_EQ(PrimeraLineaDeError("Error " + std::string(500, 'x')).size(), kLargoLineaDeError);
}

// The C runtime's parse of one quoted or bare argument of a Windows command line, the plain way:
// 2n backslashes before a '"' give n and the '"' opens or closes the quotes, 2n+1 give n and a
// '"' of the text; backslashes before anything else are themselves; a blank or tab outside quotes
// ends the argument. Returns the argument and where the parse stopped.
std::pair<std::string, std::size_t> ArgumentoLeido(const std::string& linea) {
    std::string argumento;
    bool entreComillas = false;
    std::size_t k = 0;
    while (k < linea.size()) {
        if (!entreComillas && (linea[k] == ' ' || linea[k] == '\t')) break;
        std::size_t barras = 0;
        while (k < linea.size() && linea[k] == '\\') ++barras, ++k;
        if (k < linea.size() && linea[k] == '"') {
            argumento.append(barras / 2, '\\');
            if (barras % 2 == 1)
                argumento += '"';
            else
                entreComillas = !entreComillas;
            ++k;
            continue;
        }
        argumento.append(barras, '\\');
        if (k < linea.size() && barras == 0) argumento += linea[k++];
    }
    return {argumento, k};
}

// Every argument of up to six characters over the characters that matter comes back whole, and
// the argument that follows it on the line stays apart.
TEST(ArgumentoCitado, TheRuntimeGivesEveryArgumentBack) {
    const std::size_t llamadas = todos_los_textos::ParaCadaTexto(
        {"a", " ", "\t", "\"", "\\", "\n"}, 6, [](const std::string& argumento) {
            const std::string linea = ArgumentoCitado<char>(argumento) + " next";
            const auto [leido, fin] = ArgumentoLeido(linea);
            EXPECT_EQ(leido, argumento) << linea;
            EXPECT_EQ(linea.substr(fin), " next") << linea;
            return leido == argumento;
        });
    EXPECT_EQ(llamadas, std::size_t{55987});
    EXPECT_EQ(ArgumentoCitado<char>("plain.pdf"), "plain.pdf");
    EXPECT_EQ(ArgumentoCitado<char>(""), "\"\"");
    EXPECT_EQ(ArgumentoCitado<wchar_t>(L"C:\\My Files\\"), L"\"C:\\My Files\\\\\"");
}

}  // namespace
}  // namespace ovrgen
