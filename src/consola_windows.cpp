// The console on Windows.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "consola.h"

namespace ovrgen {

ConsultaConsola ConsultarConsola() {
    ConsultaConsola consulta;
    // Two slots suffice: all that matters is whether we are alone on the console.
    DWORD procesos[2];
    consulta.procesosEnConsola = GetConsoleProcessList(procesos, 2);
    DWORD modo = 0;
    const HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
    consulta.entradaEsConsola = entrada != nullptr && entrada != INVALID_HANDLE_VALUE &&
                                GetFileType(entrada) == FILE_TYPE_CHAR &&
                                GetConsoleMode(entrada, &modo) != 0;
    return consulta;
}

void EsperarEnter() {
    std::fputs("Press Enter to close this window.", stderr);
    std::fflush(stderr);
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
    }
}

// The prepared document is bytes, CR LF written by us: text mode would add a CR before each LF.
void EntradaBinaria() { _setmode(_fileno(stdin), _O_BINARY); }

void SalidaBinaria() { _setmode(_fileno(stdout), _O_BINARY); }

}  // namespace ovrgen
