// The plain twins: for every fast path of the converter, the literal transcription of its rule.
// They are built once more together with the whole converter, in a library of their own
// (ovrgen_llano) where they take the fast paths' places: Buscar is std::string_view::find, a
// literal is always searched (no huella skips it), Reemplazar and the number stripping are the
// rules as written. The tests and the fuzz targets compare the product with them.
//
// Declared outside the converter's namespace, which that library renames, so that one program
// can hold both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gemelos {

std::size_t BuscarLlano(std::string_view texto, std::string_view patron);
std::string ReemplazarLlano(std::string Cadena, std::string_view Origen, std::string_view Destino);
std::string EliminarNumerosLlano(std::string Cadena, std::int32_t Numero);

// The table that the whole conversion gives (line loop, redistribution, TextoCSV) with every
// fast path switched to its plain twin.
std::string TablaLlana(std::string_view documento);

}  // namespace gemelos
