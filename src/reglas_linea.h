// The line rules: recognisers that classify the current line and update the parser state.
//
// Each rule tests its trigger on LineaCompleta, the line as it was read (read once, linea.h), and
// the line loop runs all seven on every line in the order below. They are independent tests, not
// alternatives: a line may satisfy several, and a later rule overwrites what an earlier one set in
// the same pass.
#pragma once

#include <cstddef>
#include <string_view>

#include "estado_parser.h"

namespace ovrgen {

// The seven rules below on the current line, in their fixed order. Returns what ReglaResultado
// returns.
bool AplicarReglas(EstadoParser& estado);

// 1. Unit header: the line's first "/" stands at position 0 to 3, as in «SE/Software Design 100».
//    Sets the area code (before the slash) and the unit name (after it, up to the last blank of
//    the line), and opens the unit: row type "k", level "n", bandera and bandera2 false, bandera3
//    true.
void ReglaUnidad(EstadoParser& estado);

// 2. Hour annotation: the line begins with "[", as in «[3 Core-Tier1 hours; 2 Core-Tier2 hours]
//    118». Cuts the Core-Tier1 and Core-Tier2 hour texts by fixed offsets (sub-patterns A to F) and
//    reads the number after the first "]" into NumeroInicial (G).
void ReglaHoras(EstadoParser& estado);

// 3. "Topics:" heading: readies the unit row and lets records be emitted.
void ReglaTopicos(EstadoParser& estado);

// 4. Tier markers "[Core-Tier1]", "[Core-Tier2]" and "[Elective]" anywhere in the line switch the
//    hour texts for this and later rows.
void ReglaMarcasTier(EstadoParser& estado);

// 5. Bullet topic: the line begins with the Windows-1252 bullet 0x95 while bandera3 is true.
void ReglaVineta(EstadoParser& estado);

// 6. Sub-item: the line begins with "o"; its description is led by "----->".
void ReglaSubTema(EstadoParser& estado);

// 7. Numbered learning outcome: a digit first and at least 19 bytes. Sets row type "o", the level
//    code from the level tags and the cleaned description, and ends the bullet topics (bandera3).
//    Returns true when the line has the brackets of a level tag but names no known level, so that
//    the level of the outcome before carried over: no row shows it, the warnings report it.
bool ReglaResultado(EstadoParser& estado);

}  // namespace ovrgen
