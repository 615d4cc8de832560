#include "csv.h"

#include "tabla_en_disco.h"

namespace ovrgen {

namespace {

// Output is handed on in pieces of about this size.
constexpr std::size_t kTramoEscritura = std::size_t{256} << 10;

// A plain loop: find_first_of would search the four bytes once for every byte of the text.
bool NecesitaComillas(std::string_view texto) {
    for (const char c : texto)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

// Appends `texto` in double quotes, each inner double quote doubled.
void PonerEntreComillas(std::string& salida, std::string_view texto) {
    salida += '"';
    for (std::size_t comilla; (comilla = texto.find('"')) != std::string_view::npos;) {
        salida.append(texto.substr(0, comilla + 1));
        salida += '"';
        texto.remove_prefix(comilla + 1);
    }
    salida.append(texto);
    salida += '"';
}

// A bare column, quoted only when its text would break the row.
void PonerSinComillas(std::string& salida, std::string_view texto) {
    if (NecesitaComillas(texto)) {
        PonerEntreComillas(salida, texto);
        return;
    }
    salida.append(texto);
}

}  // namespace

// The row is appended piece by piece. Measuring it first and writing it in place saves only 2 % of
// a whole run's instructions on 2 MB documents (callgrind), too little to carry the arithmetic.
void AgregarFilaCSV(const VistaArea& r, std::string& salida) {
    salida += "0,";
    PonerSinComillas(salida, r.STR_KA);
    salida += ',';
    PonerEntreComillas(salida, r.STR_KU);
    salida += ',';
    PonerSinComillas(salida, r.NUM_SEC);
    salida += ',';
    PonerSinComillas(salida, r.COD_T);
    salida += ",en,";
    PonerSinComillas(salida, r.COD_LEVEL);
    salida += ',';
    PonerSinComillas(salida, r.NUM_TIER_1);
    salida += ',';
    PonerSinComillas(salida, r.NUM_TIER_2);
    salida += ',';
    PonerEntreComillas(salida, r.STR_DESCRIPTION);
    salida += "\r\n";
}

bool EscribirCSV(const ListaRegistros& lista,
                 const std::function<bool(std::string_view)>& escribir) {
    std::string salida(kEncabezadoCSV);
    salida += "\r\n";
    for (std::size_t k = 0; k < lista.size(); ++k) {
        AgregarFilaCSV(lista[k], salida);
        if (salida.size() < kTramoEscritura) continue;
        if (!escribir(salida)) return false;
        salida.clear();
    }
    return escribir(salida);
}

std::string TextoCSV(const ListaRegistros& lista) {
    std::string texto;
    EscribirCSV(lista, [&texto](std::string_view tramo) {
        texto.append(tramo);
        return true;
    });
    return texto;
}

bool ListaCSVtoTXT(const ListaRegistros& ListaaExportar) {
    TablaNueva tabla;
    if (!tabla.Abrir()) return false;
    return EscribirCSV(ListaaExportar,
                       [&tabla](std::string_view tramo) { return tabla.Escribir(tramo); }) &&
           tabla.Terminar();
}

}  // namespace ovrgen
