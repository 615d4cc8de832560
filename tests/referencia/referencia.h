// Reference versions of the text primitives, of the joining of wrapped elements and of the
// redistribution: each rule transcribed as literally as it reads, with no care for speed. The unit
// tests and the fuzz targets compare the product's functions with them on many generated inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "K_Area.h"

namespace referencia {

// The first occurrence of `patron` in `texto`, or npos: std::string_view::find.
std::size_t Buscar(std::string_view texto, std::string_view patron);

// Search Origen from position 0; when it is absent or equals Destino, nothing changes; else its
// first occurrence is replaced.
std::string Reemplazar(std::string Cadena, std::string_view Origen, std::string_view Destino);

// Every i from Numero - 5 to Numero + 74, in order: a. (Numero > 1) the first " <i>" goes;
// b. the first "<i>. " goes; c. (Numero > 1) the first "<i>" goes unless "(" or a digit stands
// right before it. Then the first "  " becomes " ", and a leading "1" goes.
std::string EliminarNumeros(std::string Cadena, std::int32_t Numero);

// `texto` with every wrapped element put back on one line, by the rule at the top of
// src/lineas_partidas.h, one line after another. The lines are cut at each CR LF (a last line may
// have none). An element is a line that begins with the byte 0x95, with "o ", or with digits and
// ". ". While the line after an element continues it, that line's text goes onto the element's
// text (one blank between, none after a "-") and the line is left empty; the element's line, if
// anything was joined to it, becomes the joined text, then a blank and the margin number of its
// last line that has one (nothing when none has). Every other line stays as it is, and so does
// every line end.
// A line continues the element's text E (a numbered outcome or not) when it is not empty and
//   1. it begins with a to z but not with "o ", and E does not end with ".", "]" or ")"; or
//   2. the element is a numbered outcome, E does not end with "]" or ")", the line begins with
//      "[" or "(" and holds neither "Core-Tier" nor "Elective"; or
//   3. the line is no element, and the last "[" of E has no "]" after it and the line holds a
//      "]", or the same with "(" and ")".
// A margin number is the run of digits that ends the line once its blanks and tabs at the end
// are gone, with a blank or a tab before it; the text of a line is what comes before its margin
// number, without the blanks and tabs at its end.
std::string UnirLineasPartidas(std::string_view texto);

// A record list as the redistribution reads it: copied whole, read and removed at the front,
// appended at the back.
using Lista = std::deque<ovrgen::K_Area>;

// The front row F of Origen, while rows are left: F is taken when it is a "PL" unit row whose
// NUM_TIER_1 or NUM_TIER_2 is not "0", or a "PL" outcome row; the scan stops at a "PL" unit row
// whose two tiers are "0" (not taken); otherwise F is removed and the scan goes on.
Lista BuscarCopiar(Lista Origen);

// The rows of Origen whose COD_T is "o", in order: the front row is looked at and removed, once
// per row.
Lista BuscarObjetivos(Lista Origen);

// The redistribution step: ListaCSVTemporal is BuscarCopiar(ListaCSV). For each of its rows, T
// at its front, ListaCSVTemporalObjetivos is BuscarObjetivos of what is left of it; for each of
// those, O at their front, a row with T's area and unit and O's other fields goes to the back of
// ListaCSV when T's and O's unit names differ; then O is removed, and after the pass T. Returns
// ListaCSV with the appended rows.
Lista RedistribuirResultados(Lista ListaCSV);

}  // namespace referencia
