// The table as CSV text: the header line, the quoting of the columns and the row writer, and the
// export of a record list as "OvrGen.csv".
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

// AgregarFilaCSV: appends the row of `registro` to `salida`, ending in CR LF. `STR_KU` and
// `STR_DESCRIPTION` stand in double quotes with their inner quotes doubled; a bare column whose
// text holds a comma, a quote, a CR or an LF is quoted the same way, so every row loads in a CSV
// reader.
// Example: {PL, Unit, 7, o, k, 3, 0, Say "hi"} gives `0,PL,"Unit",7,o,en,k,3,0,"Say ""hi"""`.
void AgregarFilaCSV(const VistaArea& registro, std::string& salida);

// EscribirCSV: the whole table, the header line and then one row per record in list order, handed
// to `escribir` in pieces of about a quarter megabyte. Stops at the first piece that `escribir`
// refuses (returns false) and returns false; true when every piece was taken.
bool EscribirCSV(const ListaRegistros& lista,
                 const std::function<bool(std::string_view)>& escribir);

// TextoCSV: the whole table as one text, as EscribirCSV writes it.
std::string TextoCSV(const ListaRegistros& lista);

// ListaCSVtoTXT: writes the table to `ruta` ("OvrGen.csv" in the working directory unless the
// user named a document), replacing what the file held (see tabla_en_disco.h). Returns false when
// the file cannot be created or a write, the sync or the rename fails (a full disk, say); the
// caller reports it with kErrorSalida.
bool ListaCSVtoTXT(const ListaRegistros& ListaaExportar, const std::string& ruta);

}  // namespace ovrgen
