/*
 * Derives names by string work alone: the table, prepared text and change table names share one
 * helper that cuts the extension, then add their own endings. The path key is built apart from
 * these, for comparing names rather than opening files.
 */
#include "nombres_archivo.h"

#include "mensajes.h"

namespace ovrgen {

namespace {

// `documento` without its extension (NombreTabla says which part that is).
std::string SinExtension(const std::string& documento) {
    const std::size_t inicioNombre = documento.find_last_of("/\\") + 1;  // npos + 1 is 0
    const std::size_t punto = documento.rfind('.');
    // A dot at or before the name's first character is no extension: in "v1.2/notes" the dot is at
    // 2 and the name starts at 5, so nothing is cut.
    if (punto == std::string::npos || punto <= inicioNombre) return documento;
    return documento.substr(0, punto);
}

}  // namespace

std::string NombreTabla(const std::string& documento) { return SinExtension(documento) + ".csv"; }

std::string NombrePreparado(const std::string& documento) {
    return SinExtension(documento) + "-prepared.txt";
}

std::string NombreCambios(const std::string& documento) {
    return SinExtension(documento) + "-changes.csv";
}

std::string NombreTablaDescarga(const std::string& documento) {
    if (documento == kArchivoEntrada) return kArchivoSalida;
    return NombreTabla(documento);
}

std::string ClaveDeRuta(const std::string& ruta, bool windows) {
    const auto separador = [windows](char c) { return c == '/' || (windows && c == '\\'); };
    // The leading separator is kept, or "/a" and "a" would share a key.
    std::string clave = !ruta.empty() && separador(ruta[0]) ? "/" : "";
    for (std::size_t inicio = 0; inicio < ruta.size();) {
        std::size_t fin = inicio;
        while (fin < ruta.size() && !separador(ruta[fin])) ++fin;
        const std::string parte = ruta.substr(inicio, fin - inicio);
        inicio = fin + 1;
        if (parte.empty() || parte == ".") continue;
        // No second separator after the root's own: "/a" stays "/a".
        if (!clave.empty() && clave.back() != '/') clave += '/';
        clave += parte;
    }
    if (!windows) return clave;
    for (char& c : clave)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return clave;
}

}  // namespace ovrgen
