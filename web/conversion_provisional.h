// A stand-in for src/conversion.h until it lands on main: the same class over today's driver
// (DivisorLineas, RedistribuirResultados, EscribirCSV, ObservadorAvisos). Removed by the merge.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "avisos.h"
#include "csv.h"
#include "driver.h"
#include "estado_parser.h"
#include "preparar.h"
#include "redistribution.h"

namespace ovrgen {

struct Avisos {
    std::vector<std::string> lineas;
    bool aconsejarPreparar = false;
    std::vector<std::string> opciones;
};

// Drives one document in a fixed order: Agregar for each piece, TerminarLectura, Redistribuir,
// then Exportar.
class Conversion {
public:
    explicit Conversion(std::string = "vx4417-strawman.txt")
        : estado_(new EstadoParser), observador_(new ObservadorAvisos) {
        // The state keeps a plain pointer to the observer, which this class owns, and gets it
        // before the splitter is built on that state.
        estado_->avisos = observador_.get();
        divisor_.reset(new DivisorLineas(*estado_));
    }
    void Reservar(std::size_t bytes) { estado_->ListaCSV.Reservar(bytes); }
    void Agregar(std::string_view trozo) { divisor_->Agregar(trozo); }
    void TerminarLectura() { divisor_->Terminar(); }
    void Redistribuir() { RedistribuirResultados(estado_->ListaCSV); }
    bool Exportar(const std::function<bool(std::string_view)>& sumidero) const {
        return EscribirCSV(estado_->ListaCSV, sumidero);
    }
    Avisos AvisosDelDocumento() const {
        Avisos avisos;
        avisos.lineas = observador_->Avisos(!estado_->ListaCSV.empty());
        // The advice is read off the text of the warnings: one line that contains "--prepare" is
        // enough to set it.
        for (const std::string& linea : avisos.lineas)
            if (linea.find("--prepare") != std::string::npos) avisos.aconsejarPreparar = true;
        return avisos;
    }
    std::size_t Filas() const { return estado_->ListaCSV.size(); }

private:
    // Held by pointer, the three keep their addresses when a Conversion is moved. Members are
    // destroyed in reverse order, so the splitter goes before the state it refers to; keep this
    // order.
    std::unique_ptr<EstadoParser> estado_;
    std::unique_ptr<ObservadorAvisos> observador_;
    std::unique_ptr<DivisorLineas> divisor_;
};

struct OpcionesPreparar {
    bool unirPartidas = false;
};

// The call with one argument picks the overload of preparar.h, not this one.
inline DocumentoPreparado Preparar(std::string_view bytes, const OpcionesPreparar&) {
    return Preparar(bytes);
}

}  // namespace ovrgen
