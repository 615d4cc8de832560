// The run as the command line asks for it: the conversion of the program's document or of each
// document named, --prepare, --summary, the help or the version.
#pragma once

#include "opciones.h"

namespace ovrgen {

// Carries out `decision` and returns the exit status. When the run printed something and its
// console closes with it (a double-click on Windows), it waits for Enter first.
int EjecutarPrograma(const Decision& decision);

}  // namespace ovrgen
