// The advice to prepare, in one round. The warnings name the options of --prepare that the
// document calls for as it stands; preparing it may bring to light what they could not see there
// (elements split by a page's running header and footer, margin numbers hidden behind line
// numbers in the left margin). So the options of the advice are worked out on the document as
// --prepare would leave it: prepared in memory with the options found so far, converted in
// memory, and its warnings asked for more, until they ask for none. One
// `ovrgen --prepare OPTIONS FILE > OUT`, then `ovrgen OUT`, leaves nothing that preparing could
// mend.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "avisos.h"
#include "preparar.h"

namespace ovrgen {

// The options of --prepare that `bytes`, the whole document, needs: `opciones` (what its warnings
// named) and whatever the document prepared with them still calls for, in the order of --help.
// A document larger than kMayorUnaVuelta is not prepared in memory: `opciones` are the answer.
// Example: a PDF's text whose outcomes wrap across page breaks and whose line numbers stand in
// the left margin gives {"--join-wrapped", "--renumber"}.
// Twice the largest real guideline (1 to 2 MB). The round holds the document, its prepared form
// and their conversion in memory at once; on the much larger documents of the hostile tests that
// would pass the memory a conversion may take (three times the document).
constexpr std::size_t kMayorUnaVuelta = 4u << 20;

// When the round finds elements that only the preparation shows split (by a page break, its
// running header and footer, or line numbers), and `avisos` is given, a warning line about them
// is appended to it.
std::vector<std::string> OpcionesDeUnaVuelta(std::string_view bytes,
                                             const std::vector<std::string>& opciones,
                                             std::vector<std::string>* avisos = nullptr);

// The advice of `avisos`, the warnings of the whole document `bytes`, in one round: when they
// advise to prepare and the document is no larger than kMayorUnaVuelta, their options become
// OpcionesDeUnaVuelta's, and its warning, if any, joins their lines. The program and the page
// both give their advice through here.
void CompletarConsejo(Avisos& avisos, std::string_view bytes);

// `bytes`, the whole document, prepared with `pedidas` and every option that OpcionesDeUnaVuelta
// finds, whose names it leaves in `opciones`: a document prepared as its advice says, in one
// round. The program's `ovrgen FILE.pdf` and the page prepare a PDF's text through here, and the
// page's Prepare button any document, so that they all give the same rows.
DocumentoPreparado PrepararComoAconseja(std::string_view bytes, const OpcionesPreparar& pedidas,
                                        std::vector<std::string>& opciones);

// The options of --prepare named in `nombres` ("--join-wrapped", "--renumber"); other names are
// ignored.
OpcionesPreparar OpcionesDeNombres(const std::vector<std::string>& nombres);

// The names of `opciones`, in the order of --help.
std::vector<std::string> NombresDeOpciones(const OpcionesPreparar& opciones);

}  // namespace ovrgen
