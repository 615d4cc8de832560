// The sentences about a PDF whose text cannot be had, one home for the console and the page: the
// console (`ovrgen FILE.pdf`) reads a PDF with pdftotext, the page with PDF.js, and both tell the
// user the same thing in the same words, each saying what to do where it is (the page's "choose
// that", the console's "run ovrgen on that"). The page gets them through its module
// (ovrgen_frase_pdf, web/ovrgen_web.cpp).
#pragma once

#include <string>
#include <string_view>

namespace ovrgen {

// Why a PDF's text cannot be had. The values are the page's too (worker.js).
enum class FalloPdf {
    Cifrado = 0,   // locked with a password
    Danado = 1,    // damaged, or no PDF at all
    Otro = 2,      // anything else: the reader's own words say what
    SinTexto = 3,  // no word on any page: a scanned document, pictures of its pages
};

// Who shows the sentence: the console's line (without "ovrgen: " and without a line end or full
// stop) or the page's sentence (with its full stop).
enum class Destino { Consola, Pagina };

// ClaseDeFalloPdftotext: what pdftotext's failure `causa` (TextoDePdf::causa, which holds its first
// error line) says of the PDF, from poppler's own messages: a wrong or missing password, or text
// copying forbidden by the PDF's owner, is Cifrado; a file whose cross-reference table or trailer
// cannot be found, an empty one, one without a page or one that may not be a PDF is Danado;
// anything else (pdftotext failing to start, ended by a signal, an error of another kind) is Otro.
// Example: ClaseDeFalloPdftotext("pdftotext says \"Command Line Error: Incorrect password\"") ==
// FalloPdf::Cifrado.
FalloPdf ClaseDeFalloPdftotext(std::string_view causa);

// DichoPor: a program's words as the detail of a sentence: "PROGRAM says \"WORDS\"".
// Example: DichoPor("PDF.js", "Unknown error") == "PDF.js says \"Unknown error\"".
std::string DichoPor(std::string_view programa, std::string_view palabras);

// FraseFalloPdf: the sentence about the PDF `pdf` (its name, UTF-8 on POSIX and in the page) whose
// text cannot be had for the reason `clase`; `detalle`, the reader's words (Otro only), stands in
// it with its controls escaped, and so does the name (texto_para_mensaje.h).
// Example: FraseFalloPdf(FalloPdf::Cifrado, "guide.pdf", "", Destino::Pagina) == "guide.pdf is a
// PDF locked with a password, so its text cannot be read here: save or print it as a PDF without a
// password, then choose that."; with Destino::Consola it ends "cannot be read: save or print it as
// a PDF without a password, then run ovrgen on that".
std::string FraseFalloPdf(FalloPdf clase, std::string_view pdf, std::string_view detalle,
                          Destino destino);

// The console's sentences: pdftotext missing (where to get it), pdftotext failing on `pdf` with
// `causa` (TextoDePdf::causa, told apart by ClaseDeFalloPdftotext), and a PDF that gives no text.
std::string FraseSinPdftotext();
std::string FrasePdftotextFallido(std::string_view pdf, std::string_view causa);
std::string FrasePdfSinTexto(std::string_view pdf);

}  // namespace ovrgen
