// The line loop: the document cut into lines, and on each line one pass of the rules followed by
// the emission of a record when the state describes a new element.
#pragma once

#include <string>
#include <string_view>

#include "avisos.h"
#include "estado_parser.h"

namespace ovrgen {

// One pass of the line loop: takes `linea` as LineaCompleta, runs the seven line rules in their
// fixed order, emits a record when the state describes a new element (its NUM_SEC the number of
// this line), and counts the line. `avisos`, when given, sees the line before and after the rules.
void ProcesarLinea(EstadoParser& estado, std::string_view linea,
                   ObservadorAvisos* avisos = nullptr);

// Cuts a document, handed over in pieces of any size, into the passes of the line loop and runs
// each pass on `estado`. A line ends at each LF; a CR right before that LF is dropped, every other
// CR kept, also when the CR and the LF arrive in different pieces. What follows the last LF, even
// nothing, is the last pass, run by Terminar; so n line feeds give n + 1 passes.
class DivisorLineas {
public:
    explicit DivisorLineas(EstadoParser& estado, ObservadorAvisos* avisos = nullptr)
        : estado_(estado), avisos_(avisos) {}
    void Agregar(std::string_view trozo);
    void Terminar();

private:
    void PasarResto();
    void GuardarAnterior();

    EstadoParser& estado_;
    ObservadorAvisos* avisos_;
    std::string resto_;          // the start of a line that the next piece completes
    std::string_view anterior_;  // the line before, for the observer...
    std::string copiaAnterior_;  // ...held here once the piece that held it is gone
};

}  // namespace ovrgen
