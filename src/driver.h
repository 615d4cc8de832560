// The conversion driver: the parser state, the line loop, the emission of records and the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "K_Area.h"

namespace ovrgen {

// Everything the line rules read and write, for the whole run. Nothing is reset between lines:
// each value stands until a rule or an emission writes it again.
struct EstadoParser {
    std::string LineaCompleta;   // the current line, without its line end
    std::int64_t NUM_SEC_I = 0;  // number of the current line from 0; 64 bits, so it never wraps
    std::string NUM_SEC;

    // The current values for the next record.
    std::string STR_KA;
    std::string STR_KU;
    std::string COD_T;
    std::string COD_LEVEL;
    std::string NUM_TIER_1;
    std::string NUM_TIER_2;
    std::string STR_DESCRIPTION;

    std::string NUM_TIER_2_T;        // the unit's Core-Tier2 hours, for the "[Core-Tier2]" marker
    std::int32_t NumeroInicial = 0;  // base number for EliminarNumeros, from the last "[" line
    bool bandera = false;            // records may be emitted: the unit's topics have begun
    bool bandera2 = false;           // the current Core-Tier2 hours stay on further records
    bool bandera3 = false;           // bullet lines count as topics

    ListaRegistros ListaCSV;  // every record emitted so far, in order

    // The description of RenglonCSV, the last emitted record, which while the lines are read is
    // the last record of ListaCSV. Before the first emission it is "X", so that the first
    // description to be emitted, usually the empty one of a unit row, differs from it.
    std::string_view DescripcionRenglonCSV() const {
        return ListaCSV.empty() ? std::string_view("X") : ListaCSV.DescripcionFinal();
    }
};

// One pass of the line loop: takes `linea` as LineaCompleta, sets NUM_SEC, runs the seven line
// rules in their fixed order, emits a record when the state describes a new element, and counts
// the line.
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

// The program: reads "vx4417-strawman.txt" from the working directory, converts it and writes
// "OvrGen.csv". Returns the exit status: 0 on success; 1, after one message on standard output,
// when the input cannot be read or the table cannot be written.
int EjecutarConversion();

// Messages of the program, printed without a line end.
inline constexpr std::string_view kErrorEntrada =
    "Error! No se puede leer el archivo vx4417-strawman.txt.";
inline constexpr const char* kArchivoEntrada = "vx4417-strawman.txt";

}  // namespace ovrgen
