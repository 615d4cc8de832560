#include "nombres_archivo.h"

#include "mensajes.h"

namespace ovrgen {

namespace {

// `documento` without its extension (NombreTabla says which part that is).
std::string SinExtension(const std::string& documento) {
    const std::size_t inicioNombre = documento.find_last_of("/\\") + 1;  // npos + 1 is 0
    const std::size_t punto = documento.rfind('.');
    if (punto == std::string::npos || punto <= inicioNombre) return documento;
    return documento.substr(0, punto);
}

}  // namespace

std::string NombreTabla(const std::string& documento) { return SinExtension(documento) + ".csv"; }

std::string NombrePreparado(const std::string& documento) {
    return SinExtension(documento) + "-prepared.txt";
}

std::string NombreTablaDescarga(const std::string& documento) {
    if (documento == kArchivoEntrada) return kArchivoSalida;
    return NombreTabla(documento);
}

}  // namespace ovrgen
