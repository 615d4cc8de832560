#include "nombres_archivo.h"

#include <gtest/gtest.h>

#include "mensajes.h"

namespace ovrgen {
namespace {

// Each document's table (`ovrgen FILE`), prepared document, and the table as the page names it.
// Only the last name's extension goes: dots in folders and names that begin with a dot stay.
TEST(NombresArchivo, TheDocumentsNameWithoutItsExtension) {
    struct Caso {
        const char* documento;
        const char* tabla;
        const char* preparado;
        const char* descarga;
    };
    const Caso casos[] = {
        {"guideline.txt", "guideline.csv", "guideline-prepared.txt", "guideline.csv"},
        {"notes/guideline.txt", "notes/guideline.csv", "notes/guideline-prepared.txt",
         "notes/guideline.csv"},
        {"draft.v2.txt", "draft.v2.csv", "draft.v2-prepared.txt", "draft.v2.csv"},
        {"guideline", "guideline.csv", "guideline-prepared.txt", "guideline.csv"},
        {"notes.d/guideline", "notes.d/guideline.csv", "notes.d/guideline-prepared.txt",
         "notes.d/guideline.csv"},
        {"C:\\notes.d\\guideline", "C:\\notes.d\\guideline.csv",
         "C:\\notes.d\\guideline-prepared.txt", "C:\\notes.d\\guideline.csv"},
        {"C:\\notes\\guideline.TXT", "C:\\notes\\guideline.csv",
         "C:\\notes\\guideline-prepared.txt", "C:\\notes\\guideline.csv"},
        {".hidden", ".hidden.csv", ".hidden-prepared.txt", ".hidden.csv"},
        {"dir/.hidden", "dir/.hidden.csv", "dir/.hidden-prepared.txt", "dir/.hidden.csv"},
        {"ends.", "ends.csv", "ends-prepared.txt", "ends.csv"},
        // The run refuses it: the table would be the document.
        {"table.csv", "table.csv", "table-prepared.txt", "table.csv"},
        // The program's own document: `ovrgen` alone writes OvrGen.csv, `ovrgen FILE` a table
        // named after FILE, and its prepared document is named after it as any other.
        {"vx4417-strawman.txt", "vx4417-strawman.csv", "vx4417-strawman-prepared.txt",
         "OvrGen.csv"},
        {"notes/vx4417-strawman.txt", "notes/vx4417-strawman.csv",
         "notes/vx4417-strawman-prepared.txt", "notes/vx4417-strawman.csv"},
        {"vx4417-strawman", "vx4417-strawman.csv", "vx4417-strawman-prepared.txt",
         "vx4417-strawman.csv"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(NombreTabla(c.documento), c.tabla) << c.documento;
        EXPECT_EQ(NombrePreparado(c.documento), c.preparado) << c.documento;
        EXPECT_EQ(NombreTablaDescarga(c.documento), c.descarga) << c.documento;
    }
}

// The change table of --compare goes beside the new draft, named after it, whatever it is.
TEST(NombresArchivo, TheChangeTableIsNamedAfterTheNewDraft) {
    EXPECT_EQ(NombreCambios("notes/guideline.pdf"), "notes/guideline-changes.csv");
    EXPECT_EQ(NombreCambios("draft 2"), "draft 2-changes.csv");
    EXPECT_EQ(NombreCambios("a.b/c"), "a.b/c-changes.csv");
}

// The page's two downloads after a preparation never meet the first: the prepared document and its
// table are named apart from the document's own table, the program's own document included.
TEST(NombresArchivo, ThePreparedDocumentsTableIsNotTheDocumentsTable) {
    for (const char* documento : {kArchivoEntrada, "guideline.txt", "guideline", "a.b/c"}) {
        const std::string preparado = NombrePreparado(documento);
        EXPECT_NE(preparado, documento) << documento;
        EXPECT_NE(NombreTablaDescarga(preparado), NombreTablaDescarga(documento)) << documento;
        EXPECT_NE(NombreTablaDescarga(preparado), preparado) << documento;
    }
}

// Two documents of one run whose tables have one key would write one file.
TEST(ClaveDeRuta, NamesOfOneFileShareTheirKey) {
    struct Caso {
        const char* ruta;
        bool windows;
        const char* clave;
    };
    const Caso casos[] = {
        {"a.csv", false, "a.csv"},
        {"./a.csv", false, "a.csv"},
        {"notes//./a.csv", false, "notes/a.csv"},
        {"/home/me/a.csv", false, "/home/me/a.csv"},
        {"//home/me/", false, "/home/me"},
        {"A.csv", false, "A.csv"},        // two files on POSIX
        {"n\\a.csv", false, "n\\a.csv"},  // a backslash is part of a POSIX name
        {"N\\.\\A.CSV", true, "n/a.csv"},
        {"C:\\Notes\\a.csv", true, "c:/notes/a.csv"},
        {"notes/../a.csv", false, "notes/../a.csv"},  // a link may make it another file
        {"", false, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(ClaveDeRuta(c.ruta, c.windows), c.clave) << c.ruta;
}

}  // namespace
}  // namespace ovrgen
