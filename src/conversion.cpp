/*
 * Feeds each piece to both the classifier and the line splitter; the records gather in one list,
 * which redistribution extends and export reads.
 */
#include "conversion.h"

#include <utility>

#include "csv.h"
#include "redistribucion.h"

namespace ovrgen {

// Members are built in declaration order, so estado_ and observador_ must stay declared before
// divisor_.
Conversion::Conversion(std::string nombreDocumento)
    : nombre_(std::move(nombreDocumento)), divisor_(estado_, &observador_) {}

void Conversion::Reservar(std::size_t bytes) { estado_.ListaCSV.Reservar(bytes); }

void Conversion::Agregar(std::string_view trozo) {
    clase_.Agregar(trozo);
    divisor_.Agregar(trozo);
}

void Conversion::TerminarLectura() {
    divisor_.Terminar();
    // Taken before copies join the same list, so it counts only the document's own rows.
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

}  // namespace ovrgen
