// The conversion as the program runs it: a document on disk into its table on disk, with the
// three phases apart, the warnings on standard error, and the exit status and messages of a run
// that fails.
#pragma once

#include <functional>
#include <string>

#include "mensajes.h"

namespace ovrgen {

// Which files a conversion reads and writes.
struct ArchivosConversion {
    std::string documento = kArchivoEntrada;
    std::string tabla = kArchivoSalida;
    // The user named the document (`ovrgen FILE`): the run then says where the table went, and a
    // failure names the real files.
    bool nombrados = false;
};

// The table beside `documento`, named after it: its extension, if it has one, becomes ".csv".
// Example: NombreTabla("notes/guideline.txt") == "notes/guideline.csv".
std::string NombreTabla(const std::string& documento);

// Runs one phase and tells whether it succeeded: false when it says so, and also when any
// exception escapes it (memory running out, a list over 4 GiB), so that every failure of a phase
// ends with that phase's message and never with an abort.
bool FaseCumplida(const std::function<bool()>& fase);

// Reads the document, converts it and writes the table. Returns the exit status: 0 on success; 1
// when the document cannot be read (kErrorEntrada on standard output), when the table cannot be
// made or written (kErrorSalida), or when the table would replace the document itself. The
// warnings about the document go to standard error before the table is written.
int EjecutarConversion(const ArchivosConversion& archivos = {});

// Reads the document and prints its summary (resumen.h) on standard output, writing no table:
// `archivos.tabla` is not used. The warnings go to standard error as in a conversion, and a
// document that cannot be read fails as it does there. Returns the exit status: 0, or 1 when the
// document cannot be read, memory runs out, or standard output cannot be written.
int EjecutarResumen(const ArchivosConversion& archivos);

}  // namespace ovrgen
