// The table as CSV text: the header line, the quoting of the columns, and the writer of a record
// list's rows, handed on in pieces to whoever stores them (a file, a string, a web page).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "lista_registros.h"

namespace ovrgen {

// The header line of the table, without its line end.
inline constexpr std::string_view kEncabezadoCSV =
    "ID_KU,STR_KA,STR_KU,NUM_SEC,COD_T,STR_LG,COD_LEVEL,NUM_TIER_1,NUM_TIER_2,STR_DESCRIPTION";

// The ten columns of the table, in the order of kEncabezadoCSV.
inline constexpr std::string_view kColumnasCSV[] = {
    "ID_KU",  "STR_KA",    "STR_KU",     "NUM_SEC",    "COD_T",
    "STR_LG", "COD_LEVEL", "NUM_TIER_1", "NUM_TIER_2", "STR_DESCRIPTION"};

// CampoCSV: the text of column `columna` (an index of kColumnasCSV) in the row of `registro`, as a
// CSV reader gives it back: ID_KU is "0" and STR_LG "en" in every row, the others are the
// record's fields.
std::string_view CampoCSV(const VistaArea& registro, std::size_t columna);

// The encoding of the table's bytes. The records hold the document's bytes, Windows-1252, and the
// table keeps them as they are by default; Utf8 writes them in UTF-8, without a byte-order mark,
// for the databases and scripts that read nothing else (Utf8DeWindows1252).
enum class Codificacion { Windows1252, Utf8 };

// Appends `texto` to `fila` as one CSV column: in double quotes, each inner quote doubled, when
// `entreComillas` or when its text holds a comma, a quote, a CR or an LF; bare otherwise. The
// tables that other parts of the program write (the change table) quote their columns so.
void AgregarColumnaCSV(std::string& fila, std::string_view texto, bool entreComillas);

// EscribirCSV: the whole table, the header line and then one row per record in list order, handed
// to `escribir` in pieces of about a quarter megabyte. Stops at the first piece that `escribir`
// refuses (returns false) and returns false; true when every piece was taken. With
// Codificacion::Utf8 each piece is handed on in UTF-8 (a little larger); the rows are the same.
//
// A row is the ten columns, separated by commas and ending in CR LF. `STR_KU` and
// `STR_DESCRIPTION` stand in double quotes with their inner quotes doubled; a bare column whose
// text holds a comma, a quote, a CR or an LF is quoted the same way, so every row loads in a CSV
// reader.
// Example: {PL, Unit, 7, o, k, 3, 0, Say "hi"} gives `0,PL,"Unit",7,o,en,k,3,0,"Say ""hi"""`.
bool EscribirCSV(const ListaRegistros& lista,
                 const std::function<bool(std::string_view)>& escribir,
                 Codificacion codificacion = Codificacion::Windows1252);

}  // namespace ovrgen
