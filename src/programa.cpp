#include "programa.h"

#include <cstdio>
#include <string_view>

#include "consola.h"
#include "driver.h"
#include "preparar.h"

namespace ovrgen {

namespace {

void Escribir(std::FILE* flujo, std::string_view texto) {
    std::fwrite(texto.data(), 1, texto.size(), flujo);
    std::fflush(flujo);
    NotarMensaje();
}

int Despachar(const Decision& d) {
    switch (d.accion) {
        case Accion::Ayuda:
            Escribir(stdout, TextoAyuda());
            return 0;
        case Accion::Version:
            Escribir(stdout, TextoVersion());
            return 0;
        case Accion::Preparar:
            return EjecutarPreparacion(d.archivo, OpcionesPreparar{d.unirPartidas});
        case Accion::ErrorDeUso:
            Escribir(stderr, d.mensaje);
            return 2;
        case Accion::ConvertirIgnorando:
            Escribir(stderr, LineaIgnorados(d.ignorados));
            return EjecutarConversion();
        case Accion::Convertir:
            break;
    }
    return EjecutarConversion();
}

}  // namespace

int EjecutarPrograma(const Decision& decision) {
    const int estado = Despachar(decision);
    // A failed conversion has printed its message on standard output.
    if (DebeEsperarEnter(HuboMensajes() || estado != 0, ConsultarConsola())) EsperarEnter();
    return estado;
}

}  // namespace ovrgen
