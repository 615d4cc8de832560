// The sentences about a PDF whose text cannot be had, as the console and the page show them. How
// pdftotext's own failures are told apart is tested with stand-ins for it (texto_de_pdf_test.cpp).
#include "frases_pdf.h"

#include <gtest/gtest.h>

#include <string>

namespace ovrgen {
namespace {

TEST(FraseFalloPdf, EachReasonInTheWordsOfTheConsoleAndOfThePage) {
    struct Caso {
        FalloPdf clase;
        const char* detalle;
        const char* consola;
        const char* pagina;
    };
    const Caso casos[] = {
        {FalloPdf::Cifrado, "",
         "guide.pdf is a PDF locked with a password, so its text cannot be read: save or print it "
         "as a PDF without a password, then run ovrgen on that",
         "guide.pdf is a PDF locked with a password, so its text cannot be read here: save or "
         "print it as a PDF without a password, then choose that."},
        {FalloPdf::Danado, "",
         "guide.pdf is a damaged PDF, or not one that can be read: save it again from the program "
         "that made it, then run ovrgen on that",
         "guide.pdf is a damaged PDF, or not one that can be read here: save it again from the "
         "program that made it, then choose that."},
        {FalloPdf::SinTexto, "",
         "guide.pdf has no text, only images of its pages (a scanned document): run OCR (text "
         "recognition) on it to make a PDF with text, then run ovrgen on that",
         "guide.pdf has no text, only images of its pages (a scanned document): run OCR (text "
         "recognition) on it to make a PDF with text, then choose that."},
        {FalloPdf::Otro, "pdftotext ended with exit status 3",
         "guide.pdf cannot be read: pdftotext ended with exit status 3",
         "guide.pdf cannot be read here: pdftotext ended with exit status 3."},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(FraseFalloPdf(c.clase, "guide.pdf", c.detalle, Destino::Consola), c.consola);
        EXPECT_EQ(FraseFalloPdf(c.clase, "guide.pdf", c.detalle, Destino::Pagina), c.pagina);
    }
    EXPECT_EQ(FrasePdfSinTexto("guide.pdf"), casos[2].consola);
}

// A name or a reader's words with controls in them reach no terminal raw.
TEST(FraseFalloPdf, EscapesTheNameAndTheReadersWords) {
    EXPECT_EQ(
        FraseFalloPdf(FalloPdf::Otro, "a\x1B[2J.pdf",
                      DichoPor("PDF.js", "bad\x07 \xE2\x80\x9Cx\xE2\x80\x9D"), Destino::Pagina),
        "a\\x1B[2J.pdf cannot be read here: PDF.js says \"bad\\x07 \xE2\x80\x9Cx\xE2\x80\x9D\".");
    EXPECT_EQ(FraseFalloPdf(FalloPdf::Cifrado, "a\x1B[2J.pdf", "", Destino::Consola).substr(0, 20),
              "a\\x1B[2J.pdf is a PD");
}

// The console tells pdftotext's failures apart by poppler's words wherever they stand in its
// cause; a cause without them keeps its words.
TEST(FrasePdftotextFallido, ALockedOrDamagedPdfInPlainWordsAnythingElseInPdftotextsWords) {
    EXPECT_EQ(
        FrasePdftotextFallido("g.pdf", "pdftotext says \"Command Line Error: Incorrect password\""),
        FraseFalloPdf(FalloPdf::Cifrado, "g.pdf", "", Destino::Consola));
    EXPECT_EQ(
        FrasePdftotextFallido("g.pdf", "pdftotext says \"Syntax Error: Document stream is empty\""),
        FraseFalloPdf(FalloPdf::Danado, "g.pdf", "", Destino::Consola));
    EXPECT_EQ(FrasePdftotextFallido("g.pdf", "pdftotext cannot be started (Permission denied)"),
              "g.pdf cannot be read: pdftotext cannot be started (Permission denied)");
}

}  // namespace
}  // namespace ovrgen
