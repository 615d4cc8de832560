// Two open streams on one file, on Windows: the same volume serial number and file index.
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "mismo_archivo.h"

namespace ovrgen {

namespace {

bool ArchivoEnDisco(std::FILE* flujo, BY_HANDLE_FILE_INFORMATION& datos) {
    // A program without a console may have no descriptor behind a standard stream.
    const int descriptor = _fileno(flujo);
    if (descriptor < 0) return false;
    const std::intptr_t asa = _get_osfhandle(descriptor);
    if (asa == -1) return false;
    const HANDLE archivo = reinterpret_cast<HANDLE>(asa);
    return GetFileType(archivo) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(archivo, &datos) != 0;
}

}  // namespace

bool MismoArchivo(std::FILE* a, std::FILE* b) {
    BY_HANDLE_FILE_INFORMATION datosA{};
    BY_HANDLE_FILE_INFORMATION datosB{};
    if (!ArchivoEnDisco(a, datosA) || !ArchivoEnDisco(b, datosB)) return false;
    return datosA.dwVolumeSerialNumber == datosB.dwVolumeSerialNumber &&
           datosA.nFileIndexHigh == datosB.nFileIndexHigh &&
           datosA.nFileIndexLow == datosB.nFileIndexLow;
}

}  // namespace ovrgen
