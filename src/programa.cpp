#include "programa.h"

#include <algorithm>
#include <cstdio>
#include <string>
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

// The files of the conversion of `documento` (empty: the program's own document) as `d` asks.
ArchivosConversion ArchivosDe(const Decision& d, const std::string& documento) {
    ArchivosConversion a;
    a.nombrados = !documento.empty();
    if (a.nombrados) {
        a.documento = documento;
        a.tabla = NombreTabla(documento);
    }
    if (!d.tabla.empty()) a.tabla = d.tabla;
    a.salidaEstandar = d.tabla == "-";
    a.codificacion = d.utf8 ? Codificacion::Utf8 : Codificacion::Windows1252;
    return a;
}

// Each document in turn, as if each had a run of its own: its messages, its table or its failure.
// One that fails stops none of the others; the status is the worst of theirs.
int ConvertirDocumentos(const Decision& d) {
    int estado = 0;
    for (const std::string& documento : d.archivos) {
        int suyo = 1;
        try {
            suyo = EjecutarConversion(ArchivosDe(d, documento));
        } catch (...) {
            // Only a message that cannot be made (memory running out) escapes a run.
            Escribir(stderr,
                     LineaMensaje("cannot convert " + documento + ": memory ran out") + "\n");
        }
        estado = std::max(estado, suyo);
    }
    return estado;
}

int Despachar(const Decision& d) {
    switch (d.accion) {
        case Accion::Ayuda:
            return Mostrar(TextoAyuda());
        case Accion::Version:
            return Mostrar(TextoVersion());
        case Accion::Preparar:
            return EjecutarPreparacion(d.archivos.at(0), d.preparar);
        case Accion::ErrorDeUso:
            Escribir(stderr, d.mensaje);
            return 2;
        case Accion::Resumir:
            return EjecutarResumen(d.archivos.empty()
                                       ? ArchivosConversion{}
                                       : ArchivosConversion{d.archivos[0], kArchivoSalida, true});
        case Accion::ConvertirArchivos:
            return ConvertirDocumentos(d);
        case Accion::Comparar: {
            ArchivosConversion a = ArchivosDe(d, d.archivos.at(1));
            if (d.tabla.empty()) a.tabla = NombreCambios(a.documento);
            return EjecutarComparacion(d.archivos[0], a);
        }
        case Accion::Convertir:
            break;
    }
    return EjecutarConversion(ArchivosDe(d, {}));
}

}  // namespace

int EjecutarPrograma(const Decision& decision) {
    const int estado = Despachar(decision);
    // A failed conversion has printed its message on standard output.
    if (DebeEsperarEnter(HuboMensajes() || estado != 0, ConsultarConsola())) EsperarEnter();
    return estado;
}

}  // namespace ovrgen
