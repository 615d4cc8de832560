// ovrgen: converts the curriculum text "vx4417-strawman.txt" of the working directory into the
// table "OvrGen.csv" beside it. The command line only adds --prepare, --help and --version; any
// other argument is reported and the conversion runs as without it.
#include "opciones.h"
#include "programa.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    return ovrgen::EjecutarPrograma(
        ovrgen::DecidirOpciones(ovrgen::Argumentos(argc, argv), windows));
}
