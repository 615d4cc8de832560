// The document read once: its lines into the conversion, its bytes kept for the advice's round
// while it is small, a PDF told by its first bytes before any line is read, and a failure told in
// words.
#include "lectura_documento.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "diagnostico.h"

namespace ovrgen {
namespace {

class LeerDocumentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta_ =
            std::filesystem::temp_directory_path() /
            ("ovrgen-lectura-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(carpeta_);
    }
    void TearDown() override { std::filesystem::remove_all(carpeta_); }
    std::string Escribir(const std::string& nombre, const std::string& bytes) {
        const std::string ruta = (carpeta_ / nombre).string();
        std::ofstream(ruta, std::ios::binary) << bytes;
        return ruta;
    }
    std::filesystem::path carpeta_;
};

TEST_F(LeerDocumentoTest, ReadsTheLinesAndKeepsTheBytesOfASmallDocument) {
    const std::string texto =
        "QR/Queue Routines 100\r\n[3 Core-Tier1 hours] 101\r\nTopics: 102\r\n"
        "\x95 Bounded queues 103\r\n";
    Conversion conversion;
    const DocumentoLeido leido = LeerDocumento(Escribir("doc.txt", texto), conversion, true);
    EXPECT_EQ(leido.causa, "");
    EXPECT_FALSE(leido.pdf);
    EXPECT_EQ(leido.bytes, texto);
    EXPECT_EQ(conversion.FilasPropias(), 2u);
}

// Above the round's limit the bytes are let go: the records alone hold what the table needs.
TEST_F(LeerDocumentoTest, KeepsNoBytesOfALargeDocument) {
    const std::string texto(kMayorUnaVuelta + 1, 'x');
    Conversion conversion;
    const DocumentoLeido leido = LeerDocumento(Escribir("doc.txt", texto), conversion, true);
    EXPECT_EQ(leido.causa, "");
    EXPECT_EQ(leido.bytes, "");
}

// A PDF goes to pdftotext only when asked for (a named document): the run without a name reads it
// as the text it is not, and warns.
TEST_F(LeerDocumentoTest, TellsAPdfByItsFirstBytes) {
    const std::string pdf = Escribir("doc.pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
    Conversion aparte;
    EXPECT_TRUE(LeerDocumento(pdf, aparte, true).pdf);
    Conversion comoTexto;
    const DocumentoLeido leido = LeerDocumento(pdf, comoTexto, false);
    EXPECT_FALSE(leido.pdf);
    EXPECT_EQ(comoTexto.Clase(), ClaseDocumento::Pdf);
}

TEST_F(LeerDocumentoTest, SaysWhyADocumentCannotBeRead) {
    Conversion conversion;
    EXPECT_EQ(LeerDocumento((carpeta_ / "missing.txt").string(), conversion, true).causa,
              std::strerror(ENOENT));
    Conversion otra;
    EXPECT_EQ(LeerDocumento(carpeta_.string(), otra, true).causa, "it is a folder");
}

}  // namespace
}  // namespace ovrgen
