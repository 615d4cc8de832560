// ovrgen: converts a curriculum text into its table: "vx4417-strawman.txt" of the working
// directory into "OvrGen.csv" beside it, or the document named on the command line into a table
// beside it. The command line (opciones.h) also asks for --prepare, --summary, --help and
// --version; any other argument is a mistake, reported before any file is touched.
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
