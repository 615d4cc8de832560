/*
 * Builds the English sentence that tells a user why a PDF gave no text. On the console path
 * pdftotext's words are first sorted into a class, and the class, the PDF's name and the
 * destination then pick and fill one sentence. Nothing is kept between calls, so no order of calls
 * is needed.
 */
#include "frases_pdf.h"

#include "comillas_shell.h"
#include "texto_para_mensaje.h"

namespace ovrgen {

namespace {

// poppler's messages that tell why pdftotext read no text, as it writes them (pdftotext's
// "Command Line Error: Incorrect password", "Syntax Error: Couldn't read xref table").
struct Marca {
    // Looked for anywhere in the cause and with exact case, so a wording that poppler changes is
    // no longer recognised and falls to Otro.
    std::string_view palabras;
    FalloPdf clase;
};

constexpr Marca kMarcas[] = {
    {"Incorrect password", FalloPdf::Cifrado},
    {"Copying of text from this document is not allowed", FalloPdf::Cifrado},
    {"Couldn't read xref table", FalloPdf::Danado},
    {"Couldn't find trailer dictionary", FalloPdf::Danado},
    {"May not be a PDF file", FalloPdf::Danado},
    {"Document stream is empty", FalloPdf::Danado},
    {"Invalid page count", FalloPdf::Danado},  // a PDF without a page
};

}  // namespace

FalloPdf ClaseDeFalloPdftotext(std::string_view causa) {
    // The first entry found decides, so the order of kMarcas matters only for a cause that holds
    // words of two classes.
    for (const Marca& m : kMarcas)
        if (causa.find(m.palabras) != std::string_view::npos) return m.clase;
    return FalloPdf::Otro;
}

std::string DichoPor(std::string_view programa, std::string_view palabras) {
    return std::string(programa) + " says \"" + std::string(palabras) + "\"";
}

std::string FraseFalloPdf(FalloPdf clase, std::string_view pdf, std::string_view detalle,
                          Destino destino) {
    const bool pagina = destino == Destino::Pagina;
    const std::string nombre = NombreParaMensaje(pdf, kConsolaWindows);
    // Where the text cannot be read, and what to do with the PDF that the user makes instead.
    const std::string aqui = pagina ? " here" : "";
    // Carries the page's full stop itself, so the sentences that end with it add none.
    const std::string despues = pagina ? "then choose that." : "then run ovrgen on that";
    switch (clase) {
        case FalloPdf::Cifrado:
            return nombre + " is a PDF locked with a password, so its text cannot be read" + aqui +
                   ": save or print it as a PDF without a password, " + despues;
        case FalloPdf::Danado:
            return nombre + " is a damaged PDF, or not one that can be read" + aqui +
                   ": save it again from the program that made it, " + despues;
        case FalloPdf::SinTexto:
            return nombre +
                   " has no text, only images of its pages (a scanned document): run OCR (text "
                   "recognition) on it to make a PDF with text, " +
                   despues;
        // Leaves the switch for the sentence below, the only one that quotes `detalle`; the other
        // classes drop it.
        case FalloPdf::Otro:
            break;
    }
    return nombre + " cannot be read" + aqui + ": " + Utf8ParaMensaje(detalle) +
           (pagina ? "." : "");
}

std::string FraseSinPdftotext() {
    return "pdftotext, which reads a PDF's text, is not on the PATH: it comes with poppler (on "
           "Debian and Ubuntu 'sudo apt-get install poppler-utils'); on Windows and macOS, drop "
           "the PDF on ovrgen's web page instead";
}

std::string FrasePdftotextFallido(std::string_view pdf, std::string_view causa) {
    // `causa` serves twice: it picks the class, and it is quoted only when that class is Otro.
    return FraseFalloPdf(ClaseDeFalloPdftotext(causa), pdf, causa, Destino::Consola);
}

std::string FrasePdfSinTexto(std::string_view pdf) {
    return FraseFalloPdf(FalloPdf::SinTexto, pdf, {}, Destino::Consola);
}

}  // namespace ovrgen
