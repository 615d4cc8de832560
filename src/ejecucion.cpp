#include "ejecucion.h"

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

#include "clase_documento.h"
#include "comillas_shell.h"
#include "consejo.h"
#include "consola.h"
#include "conversion.h"
#include "frases_pdf.h"
#include "maquetacion_pdf.h"
#include "mismo_archivo.h"
#include "resumen.h"
#include "tabla_en_disco.h"
#include "texto_de_pdf.h"
#include "texto_para_mensaje.h"

namespace ovrgen {

namespace {

// The document is read in pieces of this size: with std::getline a whole run on 2 MB generated
// documents takes 123.1 against 109.2 million instructions on the guideline mix and 145.4 against
// 132.3 million on the outcome-heavy mix (callgrind), 13 % and 9.9 % more.
constexpr std::size_t kTramoLectura = std::size_t{256} << 10;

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

// The folder that a relative name is looked for in, for the messages; "." when it cannot be told
// (on Windows a path may not convert back to the narrow text).
std::string CarpetaDe(const std::string& ruta) {
    try {
        std::error_code error;
        const std::filesystem::path absoluta = std::filesystem::absolute(ruta, error);
        return error ? std::string(".") : absoluta.parent_path().string();
    } catch (...) {
        return ".";
    }
}

// Phase 1: the line loop over the document, read in pieces. False, with errno as the failure left
// it, when the file cannot be opened or read (a folder in its place, say).
bool Leer(const std::string& documento, Conversion& conversion) {
    std::unique_ptr<std::FILE, CierreArchivo> archivo(std::fopen(documento.c_str(), "rb"));
    if (!archivo) return false;
    // The list is sized for the document at once: grown by doubling, it would for a moment hold
    // its texts twice while it copies them to a larger buffer. Measured on 100 MB generated
    // documents, the peak is 1.33 and 1.40 times the input with this (guideline and outcome-heavy
    // mix), 1.53 and 1.58 times without it. In instructions it gains less than 5 % at 2 MB (113.2
    // against 109.2 million on the guideline mix, 135.2 against 132.3 on the outcome-heavy mix,
    // callgrind).
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(documento, error);
    if (!error) conversion.Reservar(static_cast<std::size_t>(bytes));
    std::unique_ptr<char[]> tramo(new char[kTramoLectura]);
    for (;;) {
        const std::size_t leidos = std::fread(tramo.get(), 1, kTramoLectura, archivo.get());
        conversion.Agregar(std::string_view(tramo.get(), leidos));
        if (leidos < kTramoLectura) break;
    }
    if (std::ferror(archivo.get())) return false;
    conversion.TerminarLectura();
    return true;
}

// Phase 1, with its failure told apart: empty when the document was read, otherwise why not.
std::string FaseDeLectura(const std::string& documento, Conversion& conversion) {
    try {
        errno = 0;
        if (Leer(documento, conversion)) return {};
        const int causa = errno != 0 ? errno : EIO;
        // A folder in its place is refused with another errno on each system; say what it is.
        std::error_code error;
        if (std::filesystem::is_directory(documento, error)) return "it is a folder";
        return std::strerror(causa);
    } catch (const std::bad_alloc&) {
        return "too large for the memory available";
    } catch (const std::length_error&) {
        return "too large: the texts of its rows would pass 4 GiB";
    } catch (...) {
        return "an unexpected failure";
    }
}

// The last phase, with its failure told apart: empty when the table was written, otherwise why
// not, in the system's words where the system refused.
std::string FaseDeEscritura(const Conversion& conversion, const std::string& tabla) {
    try {
        const std::error_code causa = EscribirTabla(conversion, tabla);
        return causa ? causa.message() : std::string();
    } catch (const std::bad_alloc&) {
        return "memory ran out";
    } catch (...) {
        return "an unexpected failure";
    }
}

int FallarLectura(const ArchivosConversion& a, const std::string& causa) {
    std::string explicacion = LineaMensaje("cannot read " + a.documento + " in " +
                                           CarpetaDe(a.documento) + " (" + causa + ")");
    if (!a.nombrados) explicacion += "; to convert a document of another name, run 'ovrgen FILE'";
    return Fallar(MensajeErrorEntrada(a.documento), explicacion);
}

// The end of a conversion, once its warnings are out: the table written, unless the
// redistribution failed, and the exit status.
int Terminar(const ArchivosConversion& a, const Conversion& conversion, bool redistribuida) {
    if (!redistribuida)
        return Fallar(MensajeErrorSalida(a.tabla),
                      LineaMensaje("the table cannot be made: memory ran out while copying the "
                                   "outcomes of the area PL to its earlier units (" +
                                   std::to_string(conversion.CopiasRedistribuidas()) + " copies)"));
    const std::string causaEscritura = FaseDeEscritura(conversion, a.tabla);
    if (!causaEscritura.empty())
        return Fallar(MensajeErrorSalida(a.tabla),
                      LineaMensaje("cannot write the table " + a.tabla + " in " +
                                   CarpetaDe(a.tabla) + " (" + causaEscritura + ")"));
    if (a.nombrados) Escribir(stderr, LineaMensaje("table written to " + a.tabla) + "\n");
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

// The options of the advice, in one round (consejo.h): the document is read again, whole, only
// when the advice is given. When it cannot be read, the options of its warnings stand.
void OpcionesDeUnaVueltaDe(const std::string& documento, Avisos& avisos) {
    std::error_code error;
    const std::uintmax_t tamano = std::filesystem::file_size(documento, error);
    if (error || tamano > kMayorUnaVuelta) return;
    const std::unique_ptr<std::FILE, CierreArchivo> archivo(std::fopen(documento.c_str(), "rb"));
    std::string bytes;
    if (!archivo || !LeerTodo(archivo.get(), bytes)) return;
    CompletarConsejo(avisos, bytes);
}

// `texto`, then the warning lines of `avisos` and their advice to prepare `documento`, on standard
// error.
void EscribirAvisos(const Avisos& avisos, const std::string& documento, std::string texto) {
    for (const std::string& linea : avisos.lineas) texto += linea + "\n";
    const std::string consejo = LineaConsejo(avisos, documento);
    if (!consejo.empty()) texto += consejo + "\n";
    if (!texto.empty()) Escribir(stderr, texto);
}

// A warning that cannot be made (memory ran out) or written changes nothing of the conversion.
void MostrarAvisos(const Conversion& conversion) {
    FaseCumplida([&conversion] {
        Avisos avisos = conversion.AvisosDelDocumento();
        if (avisos.aconsejarPreparar) OpcionesDeUnaVueltaDe(conversion.NombreDocumento(), avisos);
        EscribirAvisos(avisos, conversion.NombreDocumento(), {});
        return true;
    });
}

// Whether the document named `documento` is a PDF by its content, as its first bytes tell
// (ClaseDe); false when it cannot be read, which its run then reports. Only a regular file is
// looked at: the bytes of a pipe (`ovrgen <(command)`) would be gone for the run that reads it.
bool EsPdf(const std::string& documento) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(documento, error)) return false;
    const std::unique_ptr<std::FILE, CierreArchivo> archivo(std::fopen(documento.c_str(), "rb"));
    if (!archivo) return false;
    char inicio[8];
    const std::size_t leidos = std::fread(inicio, 1, sizeof inicio, archivo.get());
    return ClaseDe(std::string_view(inicio, leidos)) == ClaseDocumento::Pdf;
}

// A PDF read by pdftotext and laid out (maquetacion_pdf.h): the prepared text, the warnings of the
// layout and the number of its pages.
struct PdfPreparado {
    PdfMaquetado maquetado;
    std::size_t paginas = 0;
};

// Reads the words of the PDF `pdf` and lays them out into `preparado`. Empty when that was done;
// otherwise the line for standard error that says why not: no pdftotext, pdftotext failing, a PDF
// without text, memory running out. pdftotext's output is held only until its words are read.
std::string PrepararPdf(const std::string& pdf, PdfPreparado& preparado) {
    try {
        std::vector<PaginaPdf> paginas;
        {
            const TextoDePdf leido = LeerTextoDePdf(pdf);
            if (leido.fin == FinPdftotext::SinPrograma) return LineaMensaje(FraseSinPdftotext());
            if (leido.fin == FinPdftotext::Fallido)
                return LineaMensaje(FrasePdftotextFallido(pdf, leido.causa));
            paginas = LeerPalabrasBbox(leido.texto);
        }
        if (!ConPalabras(paginas)) return LineaMensaje(FrasePdfSinTexto(pdf));
        preparado.maquetado = MaquetarPdf(paginas);
        preparado.paginas = paginas.size();
        return {};
    } catch (const std::bad_alloc&) {
        return LineaMensaje("cannot read the text of " + pdf +
                            ": too large for the memory available");
    }
}

// What a run did with a PDF, without a line end.
// Example: "ovrgen: read the words of guideline.pdf with pdftotext -bbox-layout and laid out its
// 12 pages".
std::string LineaLeidoDePdf(const std::string& pdf, std::size_t paginas) {
    return LineaMensaje("read the words of " + pdf + " with " + std::string(kPdftotext) + " " +
                        std::string(kOpcionPdftotext) + " and laid out its " +
                        std::to_string(paginas) + (paginas == 1 ? " page" : " pages"));
}

// The warnings about a PDF's prepared text: the characters that Windows-1252 lacks, the layout's,
// then those of its conversion. The text is already in the form the rules read, so no advice to
// prepare it follows: preparing it again would change nothing.
void MostrarAvisosDePdf(const Conversion& conversion, const PdfPreparado& pdf) {
    FaseCumplida([&] {
        EscribirAvisos(AvisosDePdf(pdf.maquetado, conversion.AvisosDelDocumento()),
                       conversion.NombreDocumento(), {});
        return true;
    });
}

// Reads the PDF `a.documento` into `conversion`: its words read by pdftotext and laid out
// (PrepararPdf), what was done said on standard error, and the prepared text read as a document's
// lines, then let go: the records hold what the table needs. Returns -1 when that is done;
// otherwise the failure is reported and its exit status returned, and nothing is written.
int LeerPdf(const ArchivosConversion& a, Conversion& conversion, PdfPreparado& pdf) {
    const std::string fallo = PrepararPdf(a.documento, pdf);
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
// (LeerPdf), then converted and written as the table, as a text document's is.
int ConvertirPdf(const ArchivosConversion& a) {
    PdfPreparado pdf;
    Conversion conversion(a.documento);
    const int fallo = LeerPdf(a, conversion, pdf);
    if (fallo >= 0) return fallo;
    const bool redistribuida = FaseCumplida([&conversion] {
        conversion.Redistribuir();
        return true;
    });
    MostrarAvisosDePdf(conversion, pdf);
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

}  // namespace

bool FaseCumplida(const std::function<bool()>& fase) {
    try {
        return fase();
    } catch (...) {
        return false;
    }
}

std::error_code EscribirTabla(const Conversion& conversion, const std::string& ruta) {
    TablaNueva tabla(ruta);
    const bool escrita = tabla.Abrir() && conversion.Exportar([&tabla](std::string_view tramo) {
        return tabla.Escribir(tramo);
    }) && tabla.Terminar();
    if (escrita) return {};
    const std::error_code causa = tabla.Causa();
    return causa ? causa : std::make_error_code(std::errc::io_error);
}

int EjecutarConversion(const ArchivosConversion& a) {
    if (a.nombrados && a.tabla == a.documento)
        return Fallar({}, LineaMensaje("the table " + a.tabla +
                                       " would replace the document itself; give the document "
                                       "another name than .csv"));
    if (a.nombrados && EsPdf(a.documento)) return ConvertirPdf(a);
    // Nothing is written before the whole document has been read, so a failed read leaves an
    // existing table as it was. Running out of memory is such a failure too: a document too large
    // for this machine ends with the message of its phase, never with an abort.
    Conversion conversion(a.documento);
    const std::string causa = FaseDeLectura(a.documento, conversion);
    if (!causa.empty()) return FallarLectura(a, causa);
    const bool redistribuida = FaseCumplida([&conversion] {
        conversion.Redistribuir();
        return true;
    });
    MostrarAvisos(conversion);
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
        if (!entrada && EsPdf(archivo)) {
            abierto.reset();
            PdfPreparado pdf;
            const std::string fallo = PrepararPdf(archivo, pdf);
            if (!fallo.empty()) return Fallar({}, fallo);
            aviso = LineaLeidoDePdf(archivo, pdf.paginas) + "\n";
            for (const std::string& linea : AvisosDePdf(pdf.maquetado, {}).lineas)
                aviso += linea + "\n";
            documento = std::move(pdf.maquetado.documento);
        } else {
            errno = 0;
            if (!LeerTodo(f, bytes))
                return Fallar({},
                              LineaMensaje("cannot read " + nombre + ": " + std::strerror(errno)));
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
    PdfPreparado pdf;
    const bool esPdf = a.nombrados && EsPdf(a.documento);
    if (esPdf) {
        const int fallo = LeerPdf(a, conversion, pdf);
        if (fallo >= 0) return fallo;
    } else {
        const std::string causa = FaseDeLectura(a.documento, conversion);
        if (!causa.empty()) return FallarLectura(a, causa);
    }
    // The copies are counted for their warning and never made: the summary leaves them out.
    FaseCumplida([&conversion] {
        conversion.ContarCopias();
        return true;
    });
    if (esPdf)
        MostrarAvisosDePdf(conversion, pdf);
    else
        MostrarAvisos(conversion);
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
