#include "consola.h"

namespace ovrgen {

namespace {

bool mensajesMostrados = false;

}  // namespace

bool DebeEsperarEnter(bool mostroMensajes, const ConsultaConsola& consulta) {
    return mostroMensajes && consulta.procesosEnConsola == 1 && consulta.entradaEsConsola;
}

void NotarMensaje() { mensajesMostrados = true; }

bool HuboMensajes() { return mensajesMostrados; }

}  // namespace ovrgen
