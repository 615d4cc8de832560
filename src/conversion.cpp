#include "conversion.h"

#include <utility>

#include "csv.h"
#include "redistribucion.h"

namespace ovrgen {

Conversion::Conversion(std::string nombreDocumento)
    : nombre_(std::move(nombreDocumento)), divisor_(estado_, &observador_) {}

void Conversion::Reservar(std::size_t bytes) { estado_.ListaCSV.Reservar(bytes); }

void Conversion::Agregar(std::string_view trozo) {
    clase_.Agregar(trozo);
    divisor_.Agregar(trozo);
}

void Conversion::TerminarLectura() {
    divisor_.Terminar();
    filasPropias_ = estado_.ListaCSV.size();
}

void Conversion::Redistribuir() {
    const Redistribucion redistribucion(estado_.ListaCSV);
    copias_ = redistribucion.Copias();
    redistribucion.Aplicar(estado_.ListaCSV);
}

void Conversion::ContarCopias() { copias_ = Redistribucion(estado_.ListaCSV).Copias(); }

bool Conversion::Exportar(const std::function<bool(std::string_view)>& sumidero,
                          Codificacion codificacion) const {
    return EscribirCSV(estado_.ListaCSV, sumidero, codificacion);
}

Avisos Conversion::AvisosDelDocumento() const {
    const ClaseDocumento clase = clase_.Clase();
    const bool textoEnLineas = clase != ClaseDocumento::Utf16 && !NoEsTexto(clase);
    Avisos avisos = observador_.Resultado(filasPropias_ > 0, textoEnLineas);
    const std::string frase = FraseClase(clase, nombre_);
    if (!frase.empty()) avisos.lineas.insert(avisos.lineas.begin(), LineaAviso(frase));
    if (PrepararloAyuda(clase)) avisos.aconsejarPreparar = true;
    if (NoEsTexto(clase)) {
        avisos.aconsejarPreparar = false;
        avisos.opciones.clear();
    }
    const std::string copias = LineaCopias(copias_, filasPropias_);
    if (!copias.empty()) avisos.lineas.push_back(copias);
    return avisos;
}

}  // namespace ovrgen
