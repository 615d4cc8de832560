// The console on POSIX systems: a program is always started from a shell or another program that
// keeps its terminal open, so it never waits, and its standard streams are binary already.
#include "consola.h"

namespace ovrgen {

ConsultaConsola ConsultarConsola() { return {}; }

void EsperarEnter() {}

void EntradaBinaria() {}

void SalidaBinaria() {}

}  // namespace ovrgen
