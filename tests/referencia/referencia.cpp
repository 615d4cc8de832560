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

Lista BuscarCopiar(Lista Origen) {
    Lista Destino;
    for (std::size_t I = Origen.size(); I > 0; --I) {
        const ovrgen::K_Area& F = Origen.front();
        const bool ConHoras = F.NUM_TIER_1 != "0" || F.NUM_TIER_2 != "0";
        if ((F.STR_KA == "PL" && F.COD_T == "k" && ConHoras) ||
            (F.STR_KA == "PL" && F.COD_T == "o"))
            Destino.push_back(F);
        if (F.STR_KA == "PL" && F.NUM_TIER_1 == "0" && F.NUM_TIER_2 == "0" && F.COD_T == "k") break;
        Origen.pop_front();
    }
    return Destino;
}

Lista BuscarObjetivos(Lista Origen) {
    Lista Destino;
    for (std::size_t I = Origen.size(); I > 0; --I) {
        if (Origen.front().COD_T == "o") Destino.push_back(Origen.front());
        Origen.pop_front();
    }
    return Destino;
}

Lista RedistribuirResultados(Lista ListaCSV) {
    Lista ListaCSVTemporal = BuscarCopiar(ListaCSV);
    for (std::size_t j = ListaCSVTemporal.size(); j != 0; --j) {
        Lista ListaCSVTemporalObjetivos = BuscarObjetivos(ListaCSVTemporal);
        for (std::size_t i = ListaCSVTemporalObjetivos.size(); i != 0; --i) {
            const ovrgen::K_Area& T = ListaCSVTemporal.front();
            const ovrgen::K_Area& O = ListaCSVTemporalObjetivos.front();
            if (T.STR_KU != O.STR_KU) {
                const ovrgen::K_Area NuevaKA{T.STR_KA,     T.STR_KU,         O.NUM_SEC,
                                             O.COD_T,      O.COD_LEVEL,      O.NUM_TIER_1,
                                             O.NUM_TIER_2, O.STR_DESCRIPTION};
                ListaCSV.push_back(NuevaKA);
            }
            ListaCSVTemporalObjetivos.pop_front();
        }
        ListaCSVTemporal.pop_front();
    }
    return ListaCSV;
}

}  // namespace referencia
