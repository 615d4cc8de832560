// The plain twins (see gemelos_llanos.h). This file is compiled with the converter's namespace
// renamed, so "ovrgen" below is that of the plain library.
#include "gemelos_llanos.h"

#include <utility>

#include "K_Area.h"
#include "driver.h"
#include "text_utils.h"

namespace gemelos {

std::size_t BuscarLlano(std::string_view texto, std::string_view patron) {
    return texto.find(patron);
}

// Search Origen from position 0; when it is absent or equals Destino, nothing changes; else its
// first occurrence is replaced.
std::string ReemplazarLlano(std::string Cadena, std::string_view Origen, std::string_view Destino) {
    const std::size_t p = Cadena.find(Origen);
    if (p == std::string::npos || Origen == Destino) return Cadena;
    Cadena.replace(p, Origen.size(), Destino);
    return Cadena;
}

// Every i from Numero - 5 to Numero + 74 in 64 bits, in order: a. (Numero > 1) the first " <i>"
// goes; b. the first "<i>. " goes; c. (Numero > 1) the first "<i>" goes unless "(" or a digit
// stands right before it. Then the first "  " becomes " ", and a leading "1" goes.
std::string EliminarNumerosLlano(std::string Cadena, std::int32_t Numero) {
    const std::int64_t base = Numero;
    for (std::int64_t i = base - 5; i <= base + 74; ++i) {
        const std::string T = std::to_string(i);
        if (Numero > 1) {
            const std::size_t p = Cadena.find(" " + T);
            if (p != std::string::npos) Cadena.erase(p, T.size() + 1);
        }
        const std::size_t p = Cadena.find(T + ". ");
        if (p != std::string::npos) Cadena.erase(p, T.size() + 2);
        if (Numero > 1) {
            const std::size_t q = Cadena.find(T);
            const bool guardado =
                q != std::string::npos && q > 0 &&
                (Cadena[q - 1] == '(' || (Cadena[q - 1] >= '0' && Cadena[q - 1] <= '9'));
            if (q != std::string::npos && !guardado) Cadena.erase(q, T.size());
        }
    }
    const std::size_t dobles = Cadena.find("  ");
    if (dobles != std::string::npos) Cadena.replace(dobles, 2, " ");
    if (!Cadena.empty() && Cadena[0] == '1') Cadena.erase(0, 1);
    return Cadena;
}

std::string TablaLlana(std::string_view documento) {
    return ovrgen::TextoCSV(ovrgen::Convertir(documento));
}

}  // namespace gemelos

// The plain twins in the places of the fast paths, for the plain library only.
namespace ovrgen {

std::size_t Buscar(std::string_view texto, std::string_view patron) noexcept {
    return texto.find(patron);
}

bool ReemplazarEn(std::string& Cadena, std::string_view Origen, std::string_view Destino) {
    std::string nueva = gemelos::ReemplazarLlano(Cadena, Origen, Destino);
    const bool cambio = nueva != Cadena;
    Cadena = std::move(nueva);
    return cambio;
}

// The plain stripping needs no runs.
void CorridasDeCifras::Leer(std::string_view) { inicios.clear(); }

void EliminarNumerosEn(std::string& Cadena, std::int32_t Numero, CorridasDeCifras&) {
    Cadena = gemelos::EliminarNumerosLlano(std::move(Cadena), Numero);
}

}  // namespace ovrgen
