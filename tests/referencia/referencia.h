// Reference versions of the text primitives: each rule transcribed as literally as it reads,
// with no care for speed. The unit tests and the primitives fuzz target compare the product's
// functions with them on many generated inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace referencia
