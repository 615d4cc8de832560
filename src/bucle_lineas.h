// The line loop: the document cut into lines, and on each line one pass of the rules followed by
// the emission of a record when the state describes a new element.
#pragma once

#include <string>
#include <string_view>

#include "avisos.h"
#include "estado_parser.h"

namespace ovrgen {

// One pass of the line loop on `linea`, a line without its line end: it is read once (linea.h)
// into LineaCompleta, the seven line rules run in their fixed order, a record is emitted when the
// state describes a new element (its NUM_SEC the number of this line), and the line is counted.
// `avisos`, when given, is shown the line after the rules. LineaCompleta views `linea`, so the
// caller keeps `linea` while it reads the state.
void PasarLinea(EstadoParser& estado, std::string_view linea, ObservadorAvisos* avisos = nullptr);

// Cuts a document, handed over in pieces of any size, into the passes of the line loop and runs
// each pass on `estado`. A line ends at each LF; a CR right before that LF is dropped, every other
// CR kept, also when the CR and the LF arrive in different pieces. What follows the last LF, even
// nothing, is the last pass, run by Terminar; so n line feeds give n + 1 passes. Each pass is
// PasarLinea's.
class DivisorLineas {
public:
    explicit DivisorLineas(EstadoParser& estado, ObservadorAvisos* avisos = nullptr)
        : estado_(estado), avisos_(avisos) {}
    void Agregar(std::string_view trozo);
    void Terminar();

private:
    void PasarResto();

    EstadoParser& estado_;
    ObservadorAvisos* avisos_;
    std::string resto_;  // the line being gathered, up to its LF
};

}  // namespace ovrgen
