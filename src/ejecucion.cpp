#include "ejecucion.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cambios_csv.h"
#include "clase_documento.h"
#include "comillas_shell.h"
#include "comparacion.h"
#include "consola.h"
#include "conversion.h"
#include "diagnostico.h"
#include "lectura_documento.h"
#include "lectura_pdf.h"
#include "mismo_archivo.h"
#include "nombres_archivo.h"
#include "resumen.h"
#include "resumen_cambios.h"
#include "tabla_en_disco.h"
#include "texto_para_mensaje.h"

namespace ovrgen {

namespace {

struct CierreArchivo {
    void operator()(std::FILE* archivo) const { std::fclose(archivo); }
};

// A run that fails: the program's own message (MensajeErrorEntrada, MensajeErrorSalida), when it
// has one, on standard output, and the line that says why, when there is one, on standard error.
// Returns the exit status, 1.
int Fallar(std::string_view mensaje, const std::string& explicacion) {
    if (!mensaje.empty()) Escribir(stdout, mensaje);
    if (!explicacion.empty()) Escribir(stderr, explicacion + "\n");
    return 1;
}

// A table's bytes, handed in pieces to a sink (Conversion::Exportar, EscribirCambios); false as
// soon as the sink refuses one.
using Sumidero = std::function<bool(std::string_view)>;
using Contenido = std::function<bool(const Sumidero&)>;

// A table on standard output (-o -), in binary so that its line ends stay CR LF; empty when
// every byte was written and flushed, otherwise the system's cause.
std::error_code EscribirEnSalida(const Contenido& contenido) {
    SalidaBinaria();
    errno = 0;
    const bool escrita =
        contenido([](std::string_view tramo) {
            return std::fwrite(tramo.data(), 1, tramo.size(), stdout) == tramo.size();
        }) &&
        std::fflush(stdout) == 0;
    if (escrita) return {};
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

// A table replacing the file `ruta` (tabla_en_disco.h); empty when it was written, otherwise the
// cause.
std::error_code EscribirEnDisco(const Contenido& contenido, const std::string& ruta) {
    TablaNueva tabla(ruta);
    const bool escrita =
        tabla.Abrir() &&
        contenido([&tabla](std::string_view tramo) { return tabla.Escribir(tramo); }) &&
        tabla.Terminar();
    if (escrita) return {};
    const std::error_code causa = tabla.Causa();
    return causa ? causa : std::make_error_code(std::errc::io_error);
}

// The last phase, with its failure told apart: empty when the table was written, otherwise why
// not, in the system's words where the system refused.
std::string FaseDeEscritura(const Contenido& contenido, const ArchivosConversion& a) {
    try {
        const std::error_code causa =
            a.salidaEstandar ? EscribirEnSalida(contenido) : EscribirEnDisco(contenido, a.tabla);
        return causa ? causa.message() : std::string();
    } catch (const std::bad_alloc&) {
        return "memory ran out";
    } catch (...) {
        return "an unexpected failure";
    }
}

// The program's own message about a run's file: none when the table goes to standard output,
// which then holds the table's bytes and nothing else.
std::string MensajePrograma(const ArchivosConversion& a, std::string mensaje) {
    return a.salidaEstandar ? std::string() : mensaje;
}

int FallarLectura(const ArchivosConversion& a, const std::string& causa) {
    std::string explicacion = LineaMensaje("cannot read " + a.documento + " in " +
                                           CarpetaDe(a.documento) + " (" + causa + ")");
    if (!a.nombrados) explicacion += "; to convert a document of another name, run 'ovrgen FILE'";
    return Fallar(MensajePrograma(a, MensajeErrorEntrada(a.documento)), explicacion);
}

// Where the table goes, as the lines on standard error name it.
// Example: "guideline.csv", "standard output".
std::string DestinoTabla(const ArchivosConversion& a) {
    return a.salidaEstandar ? std::string("standard output") : a.tabla;
}

// The line that says where `que` (the table, the changes) went and how many rows it has, header
// line aside.
// Example: "ovrgen: table written to guideline.csv (161 rows)".
std::string LineaEscrita(std::string_view que, const ArchivosConversion& a, std::size_t filas) {
    return LineaMensaje(std::string(que) + " written to " + DestinoTabla(a) + " (" +
                        std::to_string(filas) + (filas == 1 ? " row)" : " rows)"));
}

// Why the table was not written, with the folder it was to go in.
std::string LineaSinEscribir(const ArchivosConversion& a, const std::string& causa) {
    if (a.salidaEstandar)
        return LineaMensaje("cannot write the table to standard output (" + causa + ")");
    return LineaMensaje("cannot write the table " + a.tabla + " in " + CarpetaDe(a.tabla) + " (" +
                        causa + ")");
}

// The end of a conversion, once its warnings are out: the table written, unless the
// redistribution failed or the document gives no table worth writing over an earlier one, and the
// exit status. The run without a file name writes its table whatever the document gives.
int Terminar(const ArchivosConversion& a, const Conversion& conversion, bool redistribuida) {
    if (!redistribuida)
        return Fallar(MensajePrograma(a, MensajeErrorSalida(a.tabla)),
                      LineaMensaje("the table cannot be made: memory ran out while copying the "
                                   "outcomes of the area PL to its earlier units (" +
                                   std::to_string(conversion.CopiasRedistribuidas()) + " copies)"));
    const std::string motivo = a.nombrados ? MotivoSinTabla(conversion, a.documento) : "";
    if (!motivo.empty())
        return Fallar({}, LineaMensaje("no table written: " + motivo + "; " +
                                       (a.salidaEstandar ? std::string("nothing was written")
                                                         : a.tabla + " was not touched")));
    const std::string causaEscritura = FaseDeEscritura(
        [&](const Sumidero& sumidero) { return conversion.Exportar(sumidero, a.codificacion); }, a);
    if (!causaEscritura.empty())
        return Fallar(MensajePrograma(a, MensajeErrorSalida(a.tabla)),
                      LineaSinEscribir(a, causaEscritura));
    if (a.nombrados) Escribir(stderr, LineaEscrita("table", a, conversion.Lista().size()) + "\n");
    return 0;
}

// The whole of a stream; false, with errno as the failure left it, when reading fails.
bool LeerTodo(std::FILE* archivo, std::string& bytes) {
    char tramo[1 << 16];
    for (;;) {
        const std::size_t leidos = std::fread(tramo, 1, sizeof tramo, archivo);
        bytes.append(tramo, leidos);
        if (leidos < sizeof tramo) return !std::ferror(archivo);
    }
}

// `linea` told about `documento` where a run reads two: "ovrgen: old.txt: warning: ...".
std::string Nombrada(const std::string& linea, const std::string& documento) {
    if (documento.empty() || linea.compare(0, kPrefijoMensaje.size(), kPrefijoMensaje) != 0)
        return linea;
    return LineaMensaje(documento + ": " + linea.substr(kPrefijoMensaje.size()));
}

// `avisos` on standard error: their lines, then their advice to prepare `documento`, each line
// told about `nombrado` when it is not empty (a draft of --compare, whose advice stops at the
// preparation). Returns whether it advised preparing. A warning that cannot be made (memory ran
// out) or written changes nothing of the conversion.
bool MostrarAvisos(const std::function<Avisos()>& diagnostico, const std::string& documento,
                   const std::string& nombrado = {}) {
    bool aconsejado = false;
    FaseCumplida([&] {
        const Avisos avisos = diagnostico();
        std::string texto;
        for (const std::string& linea : avisos.lineas) texto += Nombrada(linea, nombrado) + "\n";
        const std::string consejo = LineaConsejo(avisos, documento, nombrado.empty());
        if (!consejo.empty()) texto += Nombrada(consejo, nombrado) + "\n";
        if (!texto.empty()) Escribir(stderr, texto);
        aconsejado = avisos.aconsejarPreparar;
        return true;
    });
    return aconsejado;
}

// Reads the PDF `a.documento` into `conversion`: its words read by pdftotext and laid out
// (LeerPdf), what was done said on standard error, and the prepared text read as a document's
// lines, then let go: the records hold what the table needs. Returns -1 when that is done;
// otherwise the failure is reported and its exit status returned, and nothing is written.
int LeerPdfEn(const ArchivosConversion& a, Conversion& conversion, PdfPreparado& pdf) {
    const std::string fallo = LeerPdf(a.documento, pdf);
    if (!fallo.empty()) return Fallar({}, fallo);
    Escribir(stderr, LineaLeidoDePdf(a.documento, pdf.paginas) + "\n");
    std::string& texto = pdf.maquetado.documento.texto;
    const bool leida = FaseCumplida([&conversion, &texto] {
        conversion.Reservar(texto.size());
        conversion.Agregar(texto);
        conversion.TerminarLectura();
        return true;
    });
    std::string().swap(texto);
    if (!leida) return FallarLectura(a, "too large for the memory available");
    return -1;
}

// The conversion of a PDF named on the command line: its text read and prepared in memory
// (LeerPdfEn), then converted and written as the table, as a text document's is.
int ConvertirPdf(const ArchivosConversion& a) {
    PdfPreparado pdf;
    Conversion conversion(a.documento);
    const int fallo = LeerPdfEn(a, conversion, pdf);
    if (fallo >= 0) return fallo;
    const bool redistribuida = FaseCumplida([&conversion] {
        conversion.Redistribuir();
        return true;
    });
    MostrarAvisos([&] { return AvisosDePdf(pdf.maquetado, conversion); }, a.documento);
    return Terminar(a, conversion, redistribuida);
}

// The refusal of --prepare when standard output is the file read. When that file is empty, the
// likeliest cause is `ovrgen --prepare doc.txt > doc.txt`: the shell emptied it before we started,
// and the user must hear that the document is gone before anything else.
std::string LineaSobreSuEntrada(const std::string& archivo, bool vacio) {
    const bool entrada = archivo == "-";
    const std::string nombre = NombreParaMensaje(archivo, kConsolaWindows);
    const std::string cual = entrada ? std::string("the file on standard input") : nombre;
    const std::optional<std::string> citado = CitarParaConsola(archivo, kConsolaWindows);
    // The example last, so that nothing follows what is pasted; none for a name it cannot hold.
    const std::string ejemplo =
        entrada  ? std::string(", as in: ovrgen --prepare - < mydoc.txt > prepared.txt")
        : citado ? ", as in: ovrgen --prepare " + *citado + " > prepared.txt"
                 : std::string();
    if (!vacio)
        return LineaMensaje("--prepare would write over " + cual +
                            ", which it reads: nothing was written; send standard output to "
                            "another file" +
                            ejemplo);
    return LineaMensaje("--prepare would write over " + cual +
                        ", which it reads, and the shell has already emptied it: recover " +
                        (entrada ? std::string("that file") : nombre) +
                        " (from a copy, or convert the PDF again) and send standard output to "
                        "another file" +
                        ejemplo);
}

// Whether the files named `a` and `b` are one: the same name, or two names of one existing file
// (./doc.txt, a link).
bool MismaRuta(const std::string& a, const std::string& b) {
    if (a == b) return true;
    try {
        std::error_code error;
        return std::filesystem::equivalent(a, b, error) && !error;
    } catch (...) {
        return false;  // a name the system cannot take; the run then reports it
    }
}

// Whether standard output is the file `documento` (`ovrgen -o - doc.txt > doc.txt`), which the
// shell has emptied already.
bool SalidaEsDocumento(const std::string& documento) {
    const std::unique_ptr<std::FILE, CierreArchivo> archivo(std::fopen(documento.c_str(), "rb"));
    return archivo && MismoArchivo(archivo.get(), stdout);
}

// The refusal of a table that would replace its own document, empty when it would not. The advice
// fits how the table got its name: after the document, or by -o, or standard output.
std::string LineaReemplazaDocumento(const ArchivosConversion& a) {
    if (a.salidaEstandar) {
        if (!SalidaEsDocumento(a.documento)) return {};
        return LineaMensaje("standard output is the document " + a.documento +
                            " itself, which the table would replace; send it to another file");
    }
    if (!MismaRuta(a.tabla, a.documento)) return {};
    const std::string consejo = a.tabla == NombreTabla(a.documento)
                                    ? "give the document another name than .csv"
                                    : "name another file with -o";
    return LineaMensaje("the table " + a.tabla + " would replace the document itself; " + consejo);
}

// The document of `a` read into `conversion` for a run that writes no table of it (--summary,
// --compare), as a conversion reads it, a named PDF through pdftotext; the copies of the "PL"
// outcomes counted for their warning and never made, since such a run leaves them out; and the
// warnings shown, told under `nombrado` when it is not empty, and whether they advised preparing
// it in `aconsejado`. Returns -1 when that is done; otherwise the failure is reported and its exit
// status returned.
int LeerSinTabla(const ArchivosConversion& a, Conversion& conversion, const std::string& nombrado,
                 bool& aconsejado) {
    PdfPreparado pdf;
    const DocumentoLeido leido = LeerDocumento(a.documento, conversion, a.nombrados);
    if (!leido.causa.empty()) return FallarLectura(a, leido.causa);
    if (leido.pdf) {
        const int fallo = LeerPdfEn(a, conversion, pdf);
        if (fallo >= 0) return fallo;
    }
    FaseCumplida([&conversion] {
        conversion.ContarCopias();
        return true;
    });
    if (leido.pdf)
        aconsejado = MostrarAvisos([&] { return AvisosDePdf(pdf.maquetado, conversion); },
                                   a.documento, nombrado);
    else
        aconsejado = MostrarAvisos([&] { return Diagnosticar(conversion, leido.bytes); },
                                   a.documento, nombrado);
    return -1;
}

// One draft of --compare read into `conversion` as `ovrgen FILE` reads it, its warnings told under
// its name, and whether they advised preparing it in `aconsejado`. Returns -1 when it gives rows to
// compare; otherwise its failure is reported and the exit status returned.
int LeerBorrador(const std::string& documento, Conversion& conversion, bool& aconsejado) {
    const int fallo = LeerSinTabla(ArchivosConversion{documento, kArchivoSalida, true}, conversion,
                                   documento, aconsejado);
    if (fallo >= 0) return fallo;
    const std::string motivo = MotivoSinTabla(conversion, documento);
    if (!motivo.empty()) return Fallar({}, LineaMensaje("nothing to compare: " + motivo));
    return -1;
}

// After the advice to prepare one draft or both, the comparison of what they advise, as one
// command to paste; empty when a name cannot be quoted safely (the advice then said it in words).
// Example: "ovrgen: warning: then compare the prepared drafts: ovrgen --compare
// old-prepared.txt new.txt".
std::string LineaCompararPreparados(const std::string& anterior, bool prepararAnterior,
                                    const std::string& nuevo, bool prepararNuevo) {
    const std::optional<std::string> a =
        CitarParaConsola(prepararAnterior ? NombrePreparado(anterior) : anterior, kConsolaWindows);
    const std::optional<std::string> b =
        CitarParaConsola(prepararNuevo ? NombrePreparado(nuevo) : nuevo, kConsolaWindows);
    if (!a || !b) return {};
    return LineaAviso("then compare the prepared drafts: ovrgen --compare " + *a + " " + *b);
}

// The refusal of a change table that would replace one of the drafts, empty when it would not.
std::string LineaReemplazaBorrador(const ArchivosConversion& a, const std::string& anterior) {
    for (const std::string& documento : {anterior, a.documento}) {
        const bool reemplaza =
            a.salidaEstandar ? SalidaEsDocumento(documento) : MismaRuta(a.tabla, documento);
        if (reemplaza)
            return LineaMensaje("the change table " + DestinoTabla(a) +
                                " would replace the draft " + documento +
                                " itself; name another file with -o");
    }
    return {};
}

}  // namespace

bool FaseCumplida(const std::function<bool()>& fase) {
    try {
        return fase();
    } catch (...) {
        return false;
    }
}

std::error_code EscribirTabla(const Conversion& conversion, const std::string& ruta,
                              Codificacion codificacion) {
    return EscribirEnDisco(
        [&](const Sumidero& sumidero) { return conversion.Exportar(sumidero, codificacion); },
        ruta);
}

int EjecutarConversion(const ArchivosConversion& a) {
    const std::string reemplazo = LineaReemplazaDocumento(a);
    if (!reemplazo.empty()) return Fallar({}, reemplazo);
    // Nothing is written before the whole document has been read, so a failed read leaves an
    // existing table as it was. Running out of memory is such a failure too: a document too large
    // for this machine ends with the message of its phase, never with an abort.
    Conversion conversion(a.documento);
    const DocumentoLeido leido = LeerDocumento(a.documento, conversion, a.nombrados);
    if (!leido.causa.empty()) return FallarLectura(a, leido.causa);
    if (leido.pdf) return ConvertirPdf(a);
    const bool redistribuida = FaseCumplida([&conversion] {
        conversion.Redistribuir();
        return true;
    });
    MostrarAvisos([&] { return Diagnosticar(conversion, leido.bytes); }, a.documento);
    return Terminar(a, conversion, redistribuida);
}

int EjecutarPreparacion(const std::string& archivo, const OpcionesPreparar& opciones) {
    const bool entrada = archivo == "-";
    const std::string nombre = entrada ? std::string("standard input") : archivo;
    DocumentoPreparado documento;
    std::string aviso;  // what is said on standard error after the prepared text
    try {
        std::string bytes;
        errno = 0;
        std::unique_ptr<std::FILE, CierreArchivo> abierto;
        std::FILE* f = stdin;
        if (entrada) {
            EntradaBinaria();
        } else {
            abierto.reset(std::fopen(archivo.c_str(), "rb"));
            if (!abierto)
                return Fallar({},
                              LineaMensaje("cannot read " + nombre + ": " + std::strerror(errno)));
            f = abierto.get();
        }
        if (MismoArchivo(f, stdout))
            return Fallar({}, LineaSobreSuEntrada(archivo, std::fgetc(f) == EOF));
        errno = 0;
        if (!LeerTodo(f, bytes))
            return Fallar({}, LineaMensaje("cannot read " + nombre + ": " + std::strerror(errno)));
        abierto.reset();
        std::error_code error;
        if (!entrada && ClaseDe(bytes) == ClaseDocumento::Pdf &&
            std::filesystem::is_regular_file(archivo, error)) {
            std::string().swap(bytes);
            PdfPreparado pdf;
            const std::string fallo = LeerPdf(archivo, pdf);
            if (!fallo.empty()) return Fallar({}, fallo);
            aviso = LineaLeidoDePdf(archivo, pdf.paginas) + "\n";
            std::string nota = LineaSinEquivalente(pdf.maquetado.documento);
            aviso += nota;
            for (const std::string& linea : pdf.maquetado.avisos) aviso += linea + "\n";
            documento = std::move(pdf.maquetado.documento);
        } else {
            const std::string rechazo = LineaRechazoPreparacion(bytes, archivo);
            if (!rechazo.empty()) return Fallar({}, rechazo);
            documento = Preparar(bytes, opciones);
            aviso = LineaSinEquivalente(documento);
        }
    } catch (const std::bad_alloc&) {
        return Fallar(
            {}, LineaMensaje("cannot read " + nombre + ": too large for the memory available"));
    }
    SalidaBinaria();
    const std::string& texto = documento.texto;
    if (std::fwrite(texto.data(), 1, texto.size(), stdout) != texto.size() ||
        std::fflush(stdout) != 0)
        return Fallar({}, LineaMensaje("cannot write the prepared document to standard output"));
    if (!aviso.empty()) Escribir(stderr, aviso);
    return 0;
}

int EjecutarResumen(const ArchivosConversion& a) {
    Conversion conversion(a.documento);
    bool aconsejado = false;
    const int fallo = LeerSinTabla(a, conversion, {}, aconsejado);
    if (fallo >= 0) return fallo;
    std::string texto;
    const bool resumido = FaseCumplida([&] {
        texto = TextoResumen(Resumir(conversion.Lista(), conversion.FilasPropias()));
        return true;
    });
    if (!resumido) {
        Escribir(stderr, LineaMensaje("the summary cannot be made: memory ran out") + "\n");
        return 1;
    }
    if (Escribir(stdout, texto)) return 0;
    Escribir(stderr, LineaMensaje("cannot write to standard output") + "\n");
    return 1;
}

}  // namespace ovrgen

namespace ovrgen {

int EjecutarComparacion(const std::string& anterior, const ArchivosConversion& a) {
    const std::string reemplazo = LineaReemplazaBorrador(a, anterior);
    if (!reemplazo.empty()) return Fallar({}, reemplazo);
    Conversion viejo(anterior);
    Conversion nuevo(a.documento);
    // Both drafts are read whatever the first gives, so that each failure is told at once.
    bool prepararViejo = false;
    bool prepararNuevo = false;
    const int falloViejo = LeerBorrador(anterior, viejo, prepararViejo);
    const int falloNuevo = LeerBorrador(a.documento, nuevo, prepararNuevo);
    if (falloViejo >= 0 || falloNuevo >= 0) return std::max(falloViejo, falloNuevo);
    if (prepararViejo || prepararNuevo) {
        const std::string linea =
            LineaCompararPreparados(anterior, prepararViejo, a.documento, prepararNuevo);
        if (!linea.empty()) Escribir(stderr, linea + "\n");
    }
    Comparacion comparacion;
    std::string resumen;
    const bool comparada = FaseCumplida([&] {
        comparacion =
            Comparar(viejo.Lista(), viejo.FilasPropias(), nuevo.Lista(), nuevo.FilasPropias());
        resumen = TextoResumenCambios(ResumirCambios(
            comparacion, viejo.Lista(), viejo.FilasPropias(), nuevo.Lista(), nuevo.FilasPropias()));
        return true;
    });
    if (!comparada)
        return Fallar({}, LineaMensaje("the drafts cannot be compared: memory ran out"));
    const std::string causa = FaseDeEscritura(
        [&](const Sumidero& sumidero) {
            return EscribirCambios(comparacion, viejo.Lista(), nuevo.Lista(), sumidero,
                                   a.codificacion);
        },
        a);
    if (!causa.empty())
        return Fallar(MensajePrograma(a, MensajeErrorSalida(a.tabla)), LineaSinEscribir(a, causa));
    // With -o -, standard output holds the change table alone, and the summary goes beside the
    // other lines for the user.
    if (!Escribir(a.salidaEstandar ? stderr : stdout, resumen)) {
        Escribir(stderr, LineaMensaje("cannot write to standard output") + "\n");
        return 1;
    }
    Escribir(stderr, LineaEscrita("changes", a, comparacion.cambios.size()) + "\n");
    return 0;
}

}  // namespace ovrgen
