// A PDF read through the stand-ins for pdftotext of the end-to-end cases, each alone on the PATH:
// a guideline's words laid out, a scanned PDF and a missing program each told in their sentence.
#include "lectura_pdf.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "conversion_de_prueba.h"
#include "frases_pdf.h"
#include "mensajes.h"

namespace ovrgen {
namespace {

// Runs `LeerPdf` with the stand-in of tests/e2e/fake_pdftotext/`carpeta` alone on the PATH.
std::string LeerConStandIn(const std::string& carpeta, PdfPreparado& preparado) {
    const char* antes = std::getenv("PATH");
    const std::string guardado = antes != nullptr ? antes : "";
    setenv("PATH", RutaDelProyecto("tests/e2e/fake_pdftotext/" + carpeta).c_str(), 1);
    // The stand-ins check that the PDF exists: this file does.
    const std::string fallo = LeerPdf(RutaDelProyecto("README.md"), preparado);
    setenv("PATH", guardado.c_str(), 1);
    return fallo;
}

TEST(LeerPdf, LaysOutTheWordsOrSaysWhyNot) {
    PdfPreparado texto;
    EXPECT_EQ(LeerConStandIn("text", texto), "");
    EXPECT_EQ(texto.paginas, 3u);
    EXPECT_NE(texto.maquetado.documento.texto.find("Topics: "), std::string::npos);

    PdfPreparado escaneado;
    const std::string readme = RutaDelProyecto("README.md");
    EXPECT_EQ(LeerConStandIn("scanned", escaneado), LineaMensaje(FrasePdfSinTexto(readme)));

    PdfPreparado ninguno;
    EXPECT_EQ(LeerConStandIn("no-such-folder", ninguno), LineaMensaje(FraseSinPdftotext()));
}

TEST(LineaLeidoDePdf, CountsItsPages) {
    EXPECT_EQ(
        LineaLeidoDePdf("g.pdf", 1),
        "ovrgen: read the words of g.pdf with pdftotext -bbox-layout and laid out its 1 page");
    const std::string doce = LineaLeidoDePdf("g.pdf", 12);
    EXPECT_EQ(doce.substr(doce.rfind(" its ")), " its 12 pages");
}

}  // namespace
}  // namespace ovrgen
