#include "programa.h"

#include <cstdio>
#include <string_view>

#include "consola.h"
#include "ejecucion.h"
#include "mensajes.h"
#include "nombres_archivo.h"
#include "preparar.h"

namespace ovrgen {

namespace {

// The help and the version are what was asked for: output that cannot be written is a failure.
int Mostrar(std::string_view texto) {
    if (Escribir(stdout, texto)) return 0;
    Escribir(stderr, LineaMensaje("cannot write to standard output") + "\n");
    return 1;
}

int Despachar(const Decision& d) {
    switch (d.accion) {
        case Accion::Ayuda:
            return Mostrar(TextoAyuda());
        case Accion::Version:
            return Mostrar(TextoVersion());
        case Accion::Preparar:
            return EjecutarPreparacion(d.archivo, d.preparar);
        case Accion::ErrorDeUso:
            Escribir(stderr, d.mensaje);
            return 2;
        case Accion::Resumir:
            return EjecutarResumen(d.archivo.empty()
                                       ? ArchivosConversion{}
                                       : ArchivosConversion{d.archivo, kArchivoSalida, true});
        case Accion::ConvertirArchivo:
            return EjecutarConversion({d.archivo, NombreTabla(d.archivo), true});
        case Accion::Convertir:
            break;
    }
    return EjecutarConversion();
}

}  // namespace

int EjecutarPrograma(const Decision& decision) {
    const int estado = Despachar(decision);
    // A failed conversion has printed its message on standard output.
    if (DebeEsperarEnter(HuboMensajes() || estado != 0, ConsultarConsola())) EsperarEnter();
    return estado;
}

}  // namespace ovrgen
