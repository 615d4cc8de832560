// The conversion driver: the line loop, the emission of records and the run.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "estado_parser.h"
#include "lista_registros.h"

namespace ovrgen {

// One pass of the line loop: takes `linea` as LineaCompleta, runs the seven line rules in their
// fixed order, emits a record when the state describes a new element (its NUM_SEC the number of
// this line), and counts the line.
void ProcesarLinea(EstadoParser& estado, std::string_view linea);

// Cuts a document, handed over in pieces of any size, into the passes of the line loop and runs
// each pass on `estado`. A line ends at each LF; a CR right before that LF is dropped, every other
// CR kept, also when the CR and the LF arrive in different pieces. What follows the last LF, even
// nothing, is the last pass, run by Terminar.
class DivisorLineas {
public:
    explicit DivisorLineas(EstadoParser& estado) : estado_(estado) {}
    void Agregar(std::string_view trozo);
    void Terminar();

private:
    void PasarResto();

    EstadoParser& estado_;
    std::string resto_;  // the start of a line that the next piece completes
};

// The line loop over a document held in memory: the records it emits, in order. Lines end at each
// LF; a CR right before that LF is dropped, every other CR kept; the text after the last LF is a
// line of its own, so n line feeds give n + 1 passes.
ListaRegistros LeerDocumento(std::string_view documento);

// Whole conversion of a document held in memory, the same path as the program minus the files:
// the line loop, then the outcome redistribution.
ListaRegistros Convertir(std::string_view documento);

// Runs one phase of the program (reading, writing) and tells whether it succeeded: false when it
// says so, and also when any exception escapes it (memory running out, a list over 4 GiB), so that
// every failure of a phase ends with that phase's message and never with an abort.
bool FaseCumplida(const std::function<bool()>& fase);

// The program: reads "vx4417-strawman.txt" from the working directory, converts it and writes
// "OvrGen.csv". Returns the exit status: 0 on success; 1, after one message on standard output,
// when the input cannot be read or the table cannot be written.
int EjecutarConversion();

}  // namespace ovrgen
