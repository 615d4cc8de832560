// Phase 1 of a run from disk: the document read once, in pieces, into its conversion. Its whole
// bytes are kept besides when the advice's round may need them (diagnostico.h), and a PDF is told
// by its first piece, before any line is read, so that its run can read it through pdftotext.
#pragma once

#include <string>

#include "conversion.h"

namespace ovrgen {

struct DocumentoLeido {
    // Empty when the document was read; otherwise why not, for the user: the system's words, or
    // "it is a folder", or that memory ran out.
    std::string causa;
    // The document is a PDF by its content (ClaseDe) and a regular file: nothing was given to the
    // conversion, and its run reads it through pdftotext. Only asked for with `pdfAparte`.
    bool pdf = false;
    // The whole document, when no larger than kMayorUnaVuelta; otherwise empty.
    std::string bytes;
};

// Reads `ruta` into `conversion` (Agregar, then TerminarLectura), unless `pdfAparte` and it is a
// PDF (DocumentoLeido::pdf). Nothing is written anywhere: a failed read leaves every file as it
// was. Never throws.
DocumentoLeido LeerDocumento(const std::string& ruta, Conversion& conversion, bool pdfAparte);

// The folder that a relative name is looked for in, for the messages; "." when it cannot be told
// (on Windows a path may not convert back to the narrow text).
std::string CarpetaDe(const std::string& ruta);

}  // namespace ovrgen
