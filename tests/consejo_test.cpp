// The advice in one round: the options that one --prepare needs, worked out on the document as
// --prepare would leave it; after that one round the prepared document converts with nothing
// said.
#include "consejo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion.h"
#include "preparar.h"

namespace ovrgen {
namespace {

std::vector<std::string> AvisosDe(const std::string& documento) {
    Conversion conversion;
    conversion.Agregar(documento);
    conversion.TerminarLectura();
    return conversion.AvisosDelDocumento().lineas;
}

TEST(OpcionesDeUnaVuelta, NamesEveryOptionThatOnePreparationNeeds) {
    struct Caso {
        const char* como;
        std::string documento;
        std::vector<std::string> opciones;   // what the warnings of the document name
        std::vector<std::string> unaVuelta;  // what one round needs
    };
    // A page of a word processor's PDF as pdftotext -layout writes it: the outcome goes on over
    // the page break, past the footer and the running header, with a capital.
    const std::string pagina =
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
    const std::string izquierda =
        "1    QR/Queue Routines\n"
        "2    [3 Core-Tier1 hours]\n"
        "3    Topics:\n"
        "4    \xE2\x80\xA2 Frames with a 32-bit sequence number\n"
        "5    Learning Outcomes:\n"
        "6    1. Explain why bounded queues block. [Knowledge]\n";
    const Caso casos[] = {
        {"an outcome split by a page break", pagina, {}, {"--join-wrapped"}},
        {"line numbers in the left margin", izquierda, {}, {"--renumber"}},
        {"the options named stay", izquierda, {"--join-wrapped"}, {"--join-wrapped", "--renumber"}},
    };
    for (const Caso& c : casos) {
        const std::vector<std::string> opciones = OpcionesDeUnaVuelta(c.documento, c.opciones);
        EXPECT_EQ(opciones, c.unaVuelta) << c.como;
        const DocumentoPreparado preparado = Preparar(c.documento, OpcionesDeNombres(opciones));
        const std::vector<std::string> avisos = AvisosDe(preparado.texto);
        EXPECT_TRUE(avisos.empty()) << c.como << ": " << (avisos.empty() ? "" : avisos[0]) << "\n"
                                    << preparado.texto;
        // The document that the round prepared last is the one these options give.
        std::vector<std::string> aconsejadas;
        const DocumentoPreparado comoAconseja =
            PrepararComoAconseja(c.documento, OpcionesDeNombres(c.opciones), aconsejadas);
        EXPECT_EQ(aconsejadas, c.unaVuelta) << c.como;
        EXPECT_EQ(comoAconseja.texto, preparado.texto) << c.como;
    }
}

// The elements that only the prepared document shows split are named in a warning of their own,
// with the document's line numbers, unless the warnings named --join-wrapped already.
TEST(OpcionesDeUnaVuelta, WarnsOfTheElementsThatOnlyThePreparationShowsSplit) {
    const std::string pagina =
        "QR/Queue Routines 101\n[3 Core-Tier1 hours] 102\nTopics: 103\n"
        "1. Protect every frame of the protocol with a 104\n\n- 3 -\n\f\n"
        "32-bit sequence number. [Application] 105\n";
    std::vector<std::string> avisos;
    EXPECT_EQ(OpcionesDeUnaVuelta(pagina, {}, &avisos), std::vector<std::string>{"--join-wrapped"});
    EXPECT_EQ(avisos, std::vector<std::string>{
                          "ovrgen: warning: once prepared, 1 element still continues on the next "
                          "line or past a page break (line 4): join them"});
    avisos.clear();
    OpcionesDeUnaVuelta(pagina, {"--join-wrapped"}, &avisos);
    EXPECT_TRUE(avisos.empty());
}

TEST(OpcionesDeNombres, ReadsTheNamesOfHelpAndGivesThemBackInItsOrder) {
    EXPECT_EQ(NombresDeOpciones(OpcionesDeNombres({"--renumber", "--bogus", "--join-wrapped"})),
              (std::vector<std::string>{"--join-wrapped", "--renumber"}));
    EXPECT_EQ(NombresDeOpciones(OpcionesDeNombres({})), std::vector<std::string>{});
}

}  // namespace
}  // namespace ovrgen
