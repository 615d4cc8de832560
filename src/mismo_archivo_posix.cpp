// Two open streams on one file, on POSIX systems: the same device and i-node.
#include <stdio.h>
#include <sys/stat.h>

#include "mismo_archivo.h"

namespace ovrgen {

namespace {

bool ArchivoRegular(std::FILE* flujo, struct stat& datos) {
    return fstat(fileno(flujo), &datos) == 0 && S_ISREG(datos.st_mode);
}

}  // namespace

bool MismoArchivo(std::FILE* a, std::FILE* b) {
    struct stat datosA {};
    struct stat datosB {};
    if (!ArchivoRegular(a, datosA) || !ArchivoRegular(b, datosB)) return false;
    return datosA.st_dev == datosB.st_dev && datosA.st_ino == datosB.st_ino;
}

}  // namespace ovrgen
