// The words of a PDF file as poppler's `pdftotext -bbox-layout FILE -` writes them on its standard
// output (XHTML, each word with its box, which palabras_pdf.h reads): the program found on the
// PATH and run without a shell, its output read whole through a pipe and its exit status checked.
// `ovrgen FILE.pdf` and `ovrgen --prepare FILE.pdf` read a PDF through here.
//
// The POSIX form (posix_spawnp, pipes, waitpid) is in texto_de_pdf_posix.cpp, the Windows form
// (CreateProcessW, anonymous pipes) in texto_de_pdf_windows.cpp; the build compiles the one of its
// platform. texto_de_pdf.cpp holds what both share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ovrgen {

// The program that reads a PDF's text, as it is looked for on the PATH ("pdftotext.exe" on
// Windows), and the one option it is given before the file.
inline constexpr std::string_view kPdftotext = "pdftotext";
inline constexpr std::string_view kOpcionPdftotext = "-bbox-layout";

// How a run of pdftotext ended.
enum class FinPdftotext {
    Leido,        // exit status 0: `texto` is its whole standard output
    SinPrograma,  // no pdftotext on the PATH
    Fallido,      // it could not be started, or it failed: `causa` says how
};

struct TextoDePdf {
    FinPdftotext fin = FinPdftotext::Fallido;
    std::string texto;  // what it wrote on standard output
    // Fallido: why, as CausaPdftotext gives it: the first line pdftotext wrote on standard error
    // (an encrypted or damaged PDF), or how it ended, or why it could not be started.
    std::string causa;
};

// LeerTextoDePdf: runs `pdftotext -bbox-layout ARCHIVO -`, with ArgumentoDeArchivo(archivo) as its
// one file argument and no shell, standard input empty, and returns what it wrote. Its standard
// output and standard error are read at the same time, so that neither pipe can fill up and
// stall it; all of standard output is kept, only the start of standard error. The child is
// always waited for, whatever happens (no zombie), even when memory runs out while its output is
// kept: std::bad_alloc then escapes after the child has ended.
// Example: LeerTextoDePdf("guideline.pdf").texto holds a <page> element for each of the
// guideline's pages, with a <word> element for each of its words.
TextoDePdf LeerTextoDePdf(const std::string& archivo);

// ArgumentoDeArchivo: `archivo` as an argument that pdftotext never takes for an option: a
// relative name that begins with "-" gets "./" before it.
// Example: ArgumentoDeArchivo("-draft.pdf") == "./-draft.pdf",
// ArgumentoDeArchivo("notes/a b.pdf") == "notes/a b.pdf".
std::string ArgumentoDeArchivo(const std::string& archivo);

// PrimeraLineaDeError: the first error line of `errores`, pdftotext's standard error: the first
// line with "Error" in it (poppler begins its errors with "Syntax Error:", "I/O Error:",
// "Command Line Error:" and the like, its warnings with "Syntax Warning:"), or else the first line
// with text; without the blanks around it, at most kLargoLineaDeError bytes; empty when there is
// none.
// Example: PrimeraLineaDeError("Syntax Warning: No valid XRef size in trailer\n"
// "Syntax Error: Invalid page count 0\n") == "Syntax Error: Invalid page count 0".
inline constexpr std::size_t kLargoLineaDeError = 200;
std::string PrimeraLineaDeError(std::string_view errores);

// ArgumentoCitado: one argument of a Windows command line, quoted so that the C runtime's parser
// (and CommandLineToArgvW) gives it back unchanged: an argument that is not empty and holds no
// blank, tab, line end or '"' stays as it is; any other is put between quotes, each '"' in it
// escaped with a backslash, and the backslashes right before a '"' (its own or the closing one)
// doubled. A template over the character type, so that the Windows form quotes wide strings and
// the tests check narrow ones.
// Example: ArgumentoCitado<char>("a b\\") == "\"a b\\\\\"", ArgumentoCitado<char>("a\"b") ==
// "\"a\\\"b\"".
template <class Caracter>
std::basic_string<Caracter> ArgumentoCitado(std::basic_string_view<Caracter> argumento) {
    const Caracter especiales[] = {Caracter(' '),  Caracter('\t'), Caracter('\n'),
                                   Caracter('\v'), Caracter('"'),  Caracter(0)};
    if (!argumento.empty() && argumento.find_first_of(especiales) == argumento.npos)
        return std::basic_string<Caracter>(argumento);
    std::basic_string<Caracter> citado(1, Caracter('"'));
    std::size_t barras = 0;  // backslashes waiting: what follows them decides their number
    for (const Caracter c : argumento) {
        if (c == Caracter('\\')) {
            ++barras;
            continue;
        }
        citado.append(c == Caracter('"') ? 2 * barras + 1 : barras, Caracter('\\'));
        citado.push_back(c);
        barras = 0;
    }
    citado.append(2 * barras, Caracter('\\'));
    citado.push_back(Caracter('"'));
    return citado;
}

// CausaPdftotext: why a run of pdftotext failed, from what it wrote on standard error, `errores`:
// its first line (PrimeraLineaDeError), in quotes after "pdftotext says", or, when it wrote none,
// `comoTermino`, the platform's words for how it ended.
// Example: CausaPdftotext("Command Line Error: Incorrect password\n", "...") ==
// "pdftotext says \"Command Line Error: Incorrect password\"",
// CausaPdftotext("", "pdftotext ended with exit status 3") == "pdftotext ended with exit status 3".
std::string CausaPdftotext(std::string_view errores, std::string comoTermino);

}  // namespace ovrgen
