#include "referencia.h"

namespace referencia {

std::size_t Buscar(std::string_view texto, std::string_view patron) { return texto.find(patron); }

std::string Reemplazar(std::string Cadena, std::string_view Origen, std::string_view Destino) {
    const std::size_t p = Cadena.find(Origen);
    if (p == std::string::npos || Origen == Destino) return Cadena;
    Cadena.replace(p, Origen.size(), Destino);
    return Cadena;
}

// The window is computed in 64 bits, so that no base overflows it.
std::string EliminarNumeros(std::string Cadena, std::int32_t Numero) {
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

}  // namespace referencia
