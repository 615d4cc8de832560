/*
 * Lays out a small invented guideline with MaquetarPdf and compares the whole text byte for byte,
 * then the tally of characters without an equivalent and the warnings. Guia builds its two pages.
 * Input that holds no words must give empty text, through MaquetarBbox too.
 */
#include "maquetacion_pdf.h"

#include <gtest/gtest.h>

#include "paginas_de_prueba.h"

namespace ovrgen {
namespace {

// A guideline of two units on two pages, with a running header, page numbers and outcomes
// numbered on through the document.
std::vector<PaginaPdf> Guia() {
    // The header and the page number go in after the body, although the header stands above it at
    // 40. Neither may reach the expected text.
    auto pagina = [](int numero, std::vector<LineaDePrueba> cuerpo) {
        cuerpo.push_back({72, 40, "Quillmarsh Plan \xE2\x80\x93 draft"});
        cuerpo.push_back({290, 800, std::to_string(numero)});
        return PaginaDe(cuerpo);
    };
    return {pagina(1, {{72, 100, "QR/Queue Routines"},
                       {72, 116, "[3 Core-Tier1 hours]"},
                       {72, 132, "Topics:"},
                       {80, 148, "\xE2\x80\xA2|Bounded queues"},
                       {98, 164, "\xE2\x97\xA6|ring buffers"},
                       {72, 180, "Learning Outcomes:"},
                       {72, 196, "7.|Explain why a queue blocks. [Knowledge]"}}),
            pagina(2, {{72, 100, "RS/Ring Structures"},
                       {72, 116, "[1 Core-Tier2 hours]"},
                       {72, 132, "Topics:"},
                       {80, 148, "\xE2\x80\xA2|Rings of 64 slots"},
                       {72, 164, "Learning Outcomes:"},
                       {72, 180, "8.|Trace a ring through one turn. [Application]"},
                       {72, 196, "9.|Na\xC3\xAFve rings \xE2\x89\xA4 2 \xE2\x98\x85"}})};
}

TEST(MaquetarPdf, WritesTheFormTheRulesRead) {
    const PdfMaquetado m = MaquetarPdf(Guia());
    // Outcomes count from 1 again in each unit, so 7 becomes 1, and 8 and 9 become 1 and 2. The
    // line numbers run on instead: page one ends at 100007 and page two starts at 100008.
    EXPECT_EQ(m.documento.texto,
              "QR/Queue Routines 100001\r\n"
              "[3 Core-Tier1 hours] 100002\r\n"
              "Topics: 100003\r\n"
              "\x95 Bounded queues 100004\r\n"
              "o ring buffers 100005\r\n"
              "Learning Outcomes: 100006\r\n"
              "1. Explain why a queue blocks. [Knowledge] 100007\r\n"
              "RS/Ring Structures 100008\r\n"
              "[1 Core-Tier2 hours] 100009\r\n"
              "Topics: 100010\r\n"
              "\x95 Rings of 64 slots 100011\r\n"
              "Learning Outcomes: 100012\r\n"
              "1. Trace a ring through one turn. [Application] 100013\r\n"
              "2. Na\xEFve rings <= 2 ? 100014\r\n");
    // Only the star, written as "?", counts as lost; the sign written as "<=" does not. The line
    // reported is that of the output, 14, which ends in 100014.
    EXPECT_EQ(m.documento.sinEquivalente, 1u);
    EXPECT_EQ(m.documento.lineas.Texto(), "(line 14)");
    EXPECT_TRUE(m.avisos.empty());
}

TEST(MaquetarPdf, GivesNothingForNothing) {
    EXPECT_EQ(MaquetarPdf({}).documento.texto, "");
    // Pages that exist but hold no words give no blank or numbered lines either.
    EXPECT_EQ(MaquetarPdf({PaginaPdf{}, PaginaPdf{}}).documento.texto, "");
    EXPECT_EQ(MaquetarBbox("not a PDF's words").documento.texto, "");
}

}  // namespace
}  // namespace ovrgen
