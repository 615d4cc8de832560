/*
 * Keeps one process-wide flag that each write attempt sets and nothing clears, and decides from
 * plain values whether to wait.
 */
#include "consola.h"

namespace ovrgen {

namespace {

bool mensajesMostrados = false;

}  // namespace

bool DebeEsperarEnter(bool mostroMensajes, const ConsultaConsola& consulta) {
    return mostroMensajes && consulta.procesosEnConsola == 1 && consulta.entradaEsConsola;
}

void NotarMensaje() { mensajesMostrados = true; }

bool Escribir(std::FILE* flujo, std::string_view texto) {
    const bool escrito = std::fwrite(texto.data(), 1, texto.size(), flujo) == texto.size();
    const bool vaciado = std::fflush(flujo) == 0;
    // Noted even after a failed write, since part of the text may have appeared.
    NotarMensaje();
    return escrito && vaciado;
}

bool HuboMensajes() { return mensajesMostrados; }

}  // namespace ovrgen
