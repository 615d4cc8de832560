// The program's two messages: one shape, about the fixed files or the files the user named.
#include "mensajes.h"

#include <gtest/gtest.h>

#include <string>

namespace ovrgen {
namespace {

// The constants and the functions that build a message from a name must agree, so a change of
// wording in one has to be made in the other.
TEST(MensajeError, TheFixedFilesGiveTheFixedMessagesByteForByte) {
    EXPECT_EQ(MensajeErrorEntrada(kArchivoEntrada), kErrorEntrada);
    EXPECT_EQ(MensajeErrorSalida(kArchivoSalida), kErrorSalida);
}

TEST(MensajeError, NamesTheFileAsTheRunUsesIt) {
    struct Caso {
        std::string mensaje;
        const char* esperado;
    };
    // The name goes in exactly as given, with its folder, spaces and backslashes, without quotes
    // and with the full stop right after it. The doubled backslashes are C++ escapes for single
    // ones.
    const Caso casos[] = {
        {MensajeErrorEntrada("guideline.txt"), "Error! No se puede leer el archivo guideline.txt."},
        {MensajeErrorSalida("guideline.csv"),
         "Error! No se puede crear (o modificar) el archivo guideline.csv."},
        {MensajeErrorSalida("notes/my guide.csv"),
         "Error! No se puede crear (o modificar) el archivo notes/my guide.csv."},
        {MensajeErrorSalida("C:\\notes\\guide.csv"),
         "Error! No se puede crear (o modificar) el archivo C:\\notes\\guide.csv."},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.mensaje, c.esperado);
}

}  // namespace
}  // namespace ovrgen
