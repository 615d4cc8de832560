// What a conversion tells its user, worked out in one place: the warning lines about the document
// and, when preparing it would mend some of them, the options of --prepare that do, found in one
// round. The program and the page both say what this module gives; the names of the options
// appear only in the advice's line (LineaConsejo) and the page's labels.
//
// The round: the warnings name the options that the document calls for as it stands; preparing it
// may bring to light what they could not see there (elements split by a page's running header and
// footer, margin numbers that UTF-16 hid). So the document is prepared in memory with those
// options and with the joining, converted in memory, and its warnings asked once more. Joining is
// named only where it changed something, so an option is never named whose preparation would
// change nothing; what the prepared document still loses is named, and no further advice is given.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "avisos.h"
#include "conversion.h"
#include "documento_preparado.h"
#include "maquetacion_pdf.h"

namespace ovrgen {

// The largest document that the round prepares in memory: twice the largest real guideline (1 to
// 2 MB). The round holds the document, its prepared form and their conversion at once; on the much
// larger documents of the hostile tests that would pass the memory a conversion may take (three
// times the document). Above it the warnings' own options are the advice.
constexpr std::size_t kMayorUnaVuelta = 4u << 20;

// The round's last preparation and its conversion (read and redistributed), kept so that nothing
// is prepared or converted twice: the page's Prepare button shows them.
struct Vuelta {
    DocumentoPreparado preparado;
    std::unique_ptr<Conversion> conversion;
};

// The findings of `conversion` (after TerminarLectura): what the document is when it is not
// Windows-1252 text (clase_documento.h), the warnings of its lines, and the one about the copies
// once they are counted. A document that is no text (a PDF, binary data) is not advised to be
// prepared, which --prepare would refuse. No round.
Avisos AvisosDe(const Conversion& conversion);

// AvisosDe, with the round on `documento`, the document's whole bytes, when they advise preparing
// and it is no larger than kMayorUnaVuelta (an empty `documento` makes no round). When `vuelta`
// is given and a round was made, it holds the round's prepared document and its conversion.
Avisos Diagnosticar(const Conversion& conversion, std::string_view documento,
                    Vuelta* vuelta = nullptr);

// What the conversion of a PDF's laid-out text says, in this order: the note about characters
// written as "?", the layout's warnings, then the conversion's own. Never the advice to prepare:
// the text is already in the form the rules read, and preparing it again would change nothing.
Avisos AvisosDePdf(const PdfMaquetado& maquetado, const Conversion& conversion);

// Why `conversion` gives no table worth writing, as the end of a sentence about the document
// `nombre`, or empty when it gives one: it is binary data (a word processor's file, an image) or
// gives no row. `ovrgen FILE` then writes nothing, so that an earlier table stays.
// Example: "guideline.txt gives no row".
std::string MotivoSinTabla(const Conversion& conversion, std::string_view nombre);

// The names of `opciones`, as --help gives them and in its order, each followed by a blank.
// Example: "--join-wrapped --renumber ".
std::string NombresDeOpciones(const OpcionesPreparar& opciones);

// The advice to prepare, given once after the findings: the --prepare command for `documento` with
// the options of `avisos`, then the conversion of what it writes, as one command line to paste,
// the names quoted for the build's console (CitarParaConsola, comillas_shell.h); without a line
// end; empty when they do not advise it. A name that no quoting holds safely gets the options in
// words instead. The prepared document is named after `documento` (NombrePreparado), so it never
// writes over it.
// Example: "ovrgen: warning: to fix this, run: ovrgen --prepare doc.txt > doc-prepared.txt &&
// ovrgen doc-prepared.txt". Without `convertir` the command stops after the preparation: --compare
// then names the comparison of the prepared drafts in a line of its own.
std::string LineaConsejo(const Avisos& avisos, std::string_view documento, bool convertir = true);

}  // namespace ovrgen
