// The console a run talks to. On Windows a program started by a double-click gets a console of its
// own that closes the moment it ends, taking its messages with it; there it asks for Enter first.
#pragma once

#include <cstdio>
#include <string_view>

namespace ovrgen {

// What the platform says about the console, asked once at the end of a run.
struct ConsultaConsola {
    unsigned long procesosEnConsola = 0;  // processes attached to our console; 0 when there is none
    bool entradaEsConsola = false;        // standard input is that console, not a file or a pipe
};

// Whether to ask for Enter before ending: only when the run printed something for the user to read,
// the console is ours alone (so it closes when we end) and standard input is that console. From a
// prompt or a script the console is shared; with redirected input nobody would press Enter; a test
// runner does one or the other.
bool DebeEsperarEnter(bool mostroMensajes, const ConsultaConsola& consulta);

// A message or warning for the user was written; the run then counts as one that printed.
void NotarMensaje();

// Writes a message or warning for the user on `flujo` (standard output or error), flushed, and
// notes it; false when it could not be written whole (a full disk, a closed pipe).
bool Escribir(std::FILE* flujo, std::string_view texto);
bool HuboMensajes();

// The platform side, in a file of its own for each platform (consola_windows.cpp,
// consola_posix.cpp): the queries, the wait, and binary standard streams for --prepare.
ConsultaConsola ConsultarConsola();
void EsperarEnter();
void EntradaBinaria();
void SalidaBinaria();

}  // namespace ovrgen
