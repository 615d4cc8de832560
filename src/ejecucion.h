// The program's two runs: the conversion, a document on disk into its table on disk, with the
// three phases apart and the warnings on standard error; and --prepare, a file or standard input
// prepared onto standard output. Each owns its files, its messages and its exit status.
#pragma once

#include <functional>
#include <string>
#include <system_error>

#include "csv.h"
#include "mensajes.h"
#include "preparar.h"

namespace ovrgen {

class Conversion;

// Which files a conversion reads and writes; its messages name them as they are written here.
struct ArchivosConversion {
    std::string documento = kArchivoEntrada;
    std::string tabla = kArchivoSalida;
    // The user named the document (`ovrgen FILE`): the run then says where the table went, and a
    // document that cannot be read is not followed by the advice to name one.
    bool nombrados = false;
    // -o -: the table goes to standard output, which then carries its bytes alone (`tabla` is not
    // used, and the program's own messages are left out: the line on standard error says it all).
    bool salidaEstandar = false;
    // --utf8: the table's bytes in UTF-8 instead of the document's Windows-1252.
    Codificacion codificacion = Codificacion::Windows1252;
};

// Runs one phase and tells whether it succeeded: false when it says so, and also when any
// exception escapes it (memory running out, a list over 4 GiB), so that every failure of a phase
// ends with that phase's message and never with an abort.
bool FaseCumplida(const std::function<bool()>& fase);

// The last phase: the table of `conversion` (Exportar) written to `ruta`, replacing what the file
// held (tabla_en_disco.h). Empty when it was written; otherwise the cause (TablaNueva::Causa) when
// the file cannot be created or a write, the sync or the rename fails (a full disk, say), and the
// run then reports MensajeErrorSalida and the cause's message.
std::error_code EscribirTabla(const Conversion& conversion, const std::string& ruta,
                              Codificacion codificacion = Codificacion::Windows1252);

// Reads the document once (lectura_documento.h), converts it and writes the table. Returns the exit
// status: 0 on success; 1 when the document cannot be read (MensajeErrorEntrada of the document on
// standard output), when the table cannot be made or written (MensajeErrorSalida of the table),
// when the table would replace the document itself (the same name, or the same file under another
// name, or standard output sent to the document), or when a named document gives no table worth
// writing (MotivoSinTabla: no row, binary data), which then leaves an earlier table as it was and
// says so in one line after its warnings. Without arguments the two files are the fixed ones, and
// so the messages are kErrorEntrada and kErrorSalida. The warnings about the document go to
// standard error before the table is written, as the diagnosis (diagnostico.h) gives them with its
// advice; when the user named the document, one line then says where the table went and how many
// rows it has (header line aside).
// A named document that is a PDF by its content (clase_documento.h) is read through
// `pdftotext -bbox-layout` and its words laid out in memory (lectura_pdf.h); one line on standard
// error says so, and the laid-out text is converted into the table as a document's would be, its
// warnings as AvisosDePdf orders them. When pdftotext is missing or fails, or the PDF has no word,
// one line on standard error says so, the status is 1 and no file is touched.
int EjecutarConversion(const ArchivosConversion& archivos = {});

// The whole of --prepare FILE ("-" for standard input): the prepared document (Preparar) on
// standard output, in binary, then the warning about characters written as "?" on standard error.
// Returns the exit status: 0, or 1 after a message on standard error when FILE cannot be read,
// when standard output is FILE itself (nothing is then written on standard output), or when
// standard output cannot be written. Standard output that is FILE is refused because the shell
// empties the file of `> FILE` before the program starts: writing would leave the user an empty
// document, and the message then says that it is already empty.
// A FILE that is a PDF by its content is laid out as `ovrgen FILE.pdf` lays it out (`opciones`
// change nothing there); the line that says so and the layout's warnings follow the prepared text
// on standard error. A PDF on standard input is refused, as is any document that is no text.
int EjecutarPreparacion(const std::string& archivo, const OpcionesPreparar& opciones);

// Reads the document and prints its summary (resumen.h) on standard output, writing no table:
// `archivos.tabla` is not used. The warnings go to standard error as in a conversion, and a
// document that cannot be read fails as it does there. A named PDF is read as EjecutarConversion
// reads it. Returns the exit status: 0, or 1 when the document cannot be read, memory runs out, or
// standard output cannot be written.
int EjecutarResumen(const ArchivosConversion& archivos);

// --compare: the drafts `anterior` and `a.documento` each read as EjecutarConversion reads its
// document (a PDF through pdftotext), their warnings told under their names, then compared
// (comparacion.h): the change table written to `a.tabla` (or standard output) in `a.codificacion`,
// the summary of changes (resumen_cambios.h) on standard output (on standard error when the table
// goes there), and one line saying where the table went and how many rows it has. Returns the exit
// status: 0, or 1 when a draft cannot be read or gives no row (MotivoSinTabla), when the change
// table would replace a draft, or when it cannot be written; nothing is then written.
int EjecutarComparacion(const std::string& anterior, const ArchivosConversion& a);

}  // namespace ovrgen
