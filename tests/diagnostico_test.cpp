// The diagnosis: the warnings of a conversion and the advice in one round, worked out on the
// document as --prepare would leave it; after that one round the prepared document converts with
// nothing said.
#include "diagnostico.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comillas_shell.h"
#include "conversion.h"
#include "preparar.h"

namespace ovrgen {
namespace {

std::unique_ptr<Conversion> Convertido(const std::string& documento,
                                       const std::string& nombre = "doc.txt") {
    auto conversion = std::make_unique<Conversion>(nombre);
    conversion->Agregar(documento);
    conversion->TerminarLectura();
    conversion->Redistribuir();
    return conversion;
}

// A page of a word processor's PDF as pdftotext -layout writes it: the outcome goes on over the
// page break, past the footer and the running header, with a capital.
const std::string kPagina =
    "    QR/Queue Routines                                            101\n"
    "    [3 Core-Tier1 hours]                                         102\n"
    "    Topics:                                                      103\n"
    "    \xEF\x82\xB7  Bounded queues                                      104\n"
    "    Learning Outcomes:                                           105\n"
    "    1. Protect every frame of the protocol with a                106\n"
    "\n"
    "                              -3-\n"
    "\f    Queue Routines Draft\n"
    "\n"
    "       32-bit sequence number. [Application]                     107\n"
    "    2. Explain why bounded queues block. [Knowledge]             108\n"
    "\n"
    "                              -4-\n"
    "\f    Queue Routines Draft\n"
    "\n"
    "    3. Compare two queues. [Evaluation]                          109\n";

// Line numbers in the left margin, counted from 1, as a word processor prints them.
const std::string kIzquierda =
    "1    QR/Queue Routines\n"
    "2    [3 Core-Tier1 hours]\n"
    "3    Topics:\n"
    "4    \xE2\x80\xA2 Frames with a 32-bit sequence number\n"
    "5    Learning Outcomes:\n"
    "6    1. Explain why bounded queues block. [Knowledge]\n";

TEST(Diagnosticar, NamesEveryOptionThatOnePreparationNeedsAndKeepsItsWork) {
    struct Caso {
        const char* como;
        std::string documento;
        const char* opciones;  // what one round needs
    };
    const Caso casos[] = {
        {"an outcome split by a page break", kPagina, "--join-wrapped "},
        {"line numbers in the left margin", kIzquierda, "--renumber "},
        {"both", kIzquierda + kPagina, "--join-wrapped --renumber "},
    };
    for (const Caso& c : casos) {
        const auto conversion = Convertido(c.documento);
        Vuelta vuelta;
        const Avisos avisos = Diagnosticar(*conversion, c.documento, &vuelta);
        EXPECT_TRUE(avisos.aconsejarPreparar) << c.como;
        EXPECT_EQ(NombresDeOpciones(avisos.opciones), c.opciones) << c.como;
        // The round's prepared document is the one these options give, and following the advice
        // once leaves nothing to say.
        const DocumentoPreparado preparado = Preparar(c.documento, avisos.opciones);
        EXPECT_EQ(vuelta.preparado.texto, preparado.texto) << c.como;
        ASSERT_NE(vuelta.conversion, nullptr);
        const Avisos despues = AvisosDe(*Convertido(preparado.texto));
        EXPECT_TRUE(despues.lineas.empty())
            << c.como << ": " << (despues.lineas.empty() ? "" : despues.lineas[0]);
        EXPECT_EQ(vuelta.conversion->Lista().size(), Convertido(preparado.texto)->Lista().size());
    }
}

// The elements that only the prepared document shows split are named in a warning of their own,
// with the document's line numbers, unless the warnings named --join-wrapped already.
TEST(Diagnosticar, WarnsOfTheElementsThatOnlyThePreparationShowsSplit) {
    const std::string pagina =
        "QR/Queue Routines 101\n[3 Core-Tier1 hours] 102\nTopics:      103\n"
        "1. Protect every frame of the protocol by its 104\n\n- 3 -\n\f\n"
        "32-bit sequence number. [Application] 105\n";
    const Avisos avisos = Diagnosticar(*Convertido(pagina), pagina);
    EXPECT_EQ(NombresDeOpciones(avisos.opciones), "--join-wrapped ");
    EXPECT_NE(std::find(avisos.lineas.begin(), avisos.lineas.end(),
                        "ovrgen: warning: once prepared, 1 element still continues on the next "
                        "line or past a page break (line 4): join them"),
              avisos.lineas.end());
}

// Without a document, or one too large to hold twice, the warnings' own options are the advice.
TEST(Diagnosticar, MakesNoRoundWithoutTheDocument) {
    const auto conversion = Convertido(kIzquierda);
    Vuelta vuelta;
    const Avisos avisos = Diagnosticar(*conversion, {}, &vuelta);
    EXPECT_EQ(avisos.lineas, AvisosDe(*conversion).lineas);
    EXPECT_EQ(vuelta.conversion, nullptr);
}

TEST(LineaConsejo, NamesTheDocumentAndTheOptionsOnceAndOnlyWhenPreparingHelps) {
    Avisos avisos;
    EXPECT_EQ(LineaConsejo(avisos, "doc.txt"), "");
    avisos.aconsejarPreparar = true;
    EXPECT_EQ(LineaConsejo(avisos, "notes/doc.txt"),
              "ovrgen: warning: to fix this, run: ovrgen --prepare notes/doc.txt > "
              "notes/doc-prepared.txt && ovrgen notes/doc-prepared.txt");
    // The prepared document never takes the name of the one it is made from.
    EXPECT_NE(LineaConsejo(avisos, "prepared.txt").find("> prepared-prepared.txt &&"),
              std::string::npos);
    avisos.opciones.unirPartidas = true;
    EXPECT_NE(LineaConsejo(avisos, "doc.txt").find("--prepare --join-wrapped doc.txt >"),
              std::string::npos);
}

// The advice is one command line to paste, its names quoted for the build's console; a name that
// no quoting holds safely gets words instead of a command. An ordinary name with every option
// fits in a warning's 160 characters.
TEST(LineaConsejo, QuotesTheNamesOrGivesNoCommand) {
    Avisos avisos;
    avisos.aconsejarPreparar = true;
    avisos.opciones = OpcionesPreparar{true, true};
    const auto citado = [](const char* nombre) {
        return *CitarParaConsola(nombre, kConsolaWindows);
    };
    EXPECT_EQ(LineaConsejo(avisos, "-my guide.txt"),
              "ovrgen: warning: to fix this, run: ovrgen --prepare --join-wrapped --renumber " +
                  citado("-my guide.txt") + " > " + citado("-my guide-prepared.txt") +
                  " && ovrgen " + citado("-my guide-prepared.txt"));
    EXPECT_EQ(LineaConsejo(avisos, "line\nend.txt"),
              "ovrgen: warning: to fix this, rename the document (its name cannot be quoted safely "
              "in a command) and prepare it with ovrgen --prepare --join-wrapped --renumber");
    avisos.opciones = {};
    EXPECT_EQ(LineaConsejo(avisos, "line\nend.txt"),
              "ovrgen: warning: to fix this, rename the document (its name cannot be quoted safely "
              "in a command) and prepare it with ovrgen --prepare");
    avisos.opciones = OpcionesPreparar{true, true};
    for (const char* nombre : {"guideline.txt", "my guide.txt"})
        EXPECT_LE(LineaConsejo(avisos, nombre).size(), 160u) << nombre;
}

// The console and the page show a PDF's warnings through AvisosDePdf: the note about "?" first,
// then the layout's, then the conversion's, and never the advice to prepare.
TEST(AvisosDePdf, PutsTheNoteTheLayoutsAndTheConversionsInOrder) {
    PdfMaquetado maquetado;
    maquetado.documento = Preparar("a \xE2\x9C\x93\n");
    maquetado.avisos = {"ovrgen: warning: from the layout"};
    // Indented lines without margin numbers: the conversion warns and would advise preparing.
    const auto conversion = Convertido("  QR/Queue Routines\n  Topics:\n");
    const Avisos avisos = AvisosDePdf(maquetado, *conversion);
    ASSERT_GE(avisos.lineas.size(), 3u);
    EXPECT_EQ(avisos.lineas[0],
              "ovrgen: warning: 1 character has no Windows-1252 equivalent and "
              "became '?' (line 1); check it in the prepared document");
    EXPECT_EQ(avisos.lineas[1], "ovrgen: warning: from the layout");
    EXPECT_EQ(avisos.lineas[2], AvisosDe(*conversion).lineas[0]);
    EXPECT_FALSE(avisos.aconsejarPreparar);
    EXPECT_EQ(avisos.opciones, OpcionesPreparar{});
}

TEST(MotivoSinTabla, BinaryDataAndADocumentWithoutRowsGiveNoTable) {
    EXPECT_EQ(MotivoSinTabla(*Convertido("QR/Queue Routines 100\r\n[3 Core-Tier1 hours] "
                                         "101\r\nTopics: 102\r\n\x95 Bounded queues 103\r\n"),
                             "doc.txt"),
              "");
    EXPECT_EQ(MotivoSinTabla(*Convertido("just prose\n"), "doc.txt"), "doc.txt gives no row");
    EXPECT_EQ(MotivoSinTabla(*Convertido(std::string("PK\3\4\0\0\0\0\1\2", 10)), "doc.docx"),
              "doc.docx is binary data, not text");
}

}  // namespace
}  // namespace ovrgen
