#include "lectura_documento.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "clase_documento.h"
#include "diagnostico.h"

namespace ovrgen {

namespace {

// The document is read in pieces of this size: with std::getline one conversion of 2 MB generated
// documents took (before the advice's round was added) 123.1 against 109.2 million instructions on
// the guideline mix and 145.4 against 132.3 million on the outcome-heavy mix (callgrind), 13 % and
// 9.9 % more.
constexpr std::size_t kTramoLectura = std::size_t{256} << 10;

struct CierreArchivo {
    void operator()(std::FILE* archivo) const { std::fclose(archivo); }
};

bool EsArchivoRegular(const std::string& ruta) {
    std::error_code error;
    return std::filesystem::is_regular_file(ruta, error);
}

// The reading itself: false, with errno as the failure left it, when the file cannot be opened or
// read (a folder in its place, say).
bool Leer(const std::string& ruta, Conversion& conversion, bool pdfAparte, DocumentoLeido& leido) {
    std::unique_ptr<std::FILE, CierreArchivo> archivo(std::fopen(ruta.c_str(), "rb"));
    if (!archivo) return false;
    std::unique_ptr<char[]> tramo(new char[kTramoLectura]);
    std::error_code error;
    const std::uintmax_t tamano = std::filesystem::file_size(ruta, error);
    bool guardar = error || tamano <= kMayorUnaVuelta;
    for (bool primero = true;; primero = false) {
        const std::size_t leidos = std::fread(tramo.get(), 1, kTramoLectura, archivo.get());
        const std::string_view trozo(tramo.get(), leidos);
        if (primero) {
            // Only a regular file goes to pdftotext: the bytes of a pipe (`ovrgen <(command)`)
            // would be gone for it, and are read as the document they are.
            if (pdfAparte && ClaseDe(trozo) == ClaseDocumento::Pdf && EsArchivoRegular(ruta)) {
                leido.pdf = true;
                return true;
            }
            // The list is sized for the document at once: grown by doubling, it would for a
            // moment hold its texts twice while it copies them to a larger buffer. Measured on
            // 100 MB generated documents, the peak is 1.33 and 1.40 times the input with this
            // (guideline and outcome-heavy mix), 1.53 and 1.58 times without it.
            if (!error) conversion.Reservar(static_cast<std::size_t>(tamano));
        }
        conversion.Agregar(trozo);
        guardar = guardar && leido.bytes.size() + leidos <= kMayorUnaVuelta;
        if (guardar)
            leido.bytes.append(trozo);
        else
            std::string().swap(leido.bytes);
        if (leidos < kTramoLectura) break;
    }
    if (std::ferror(archivo.get())) return false;
    conversion.TerminarLectura();
    return true;
}

}  // namespace

DocumentoLeido LeerDocumento(const std::string& ruta, Conversion& conversion, bool pdfAparte) {
    DocumentoLeido leido;
    try {
        errno = 0;
        if (Leer(ruta, conversion, pdfAparte, leido)) return leido;
        const int causa = errno != 0 ? errno : EIO;
        // A folder in its place is refused with another errno on each system; say what it is.
        std::error_code error;
        leido.causa =
            std::filesystem::is_directory(ruta, error) ? "it is a folder" : std::strerror(causa);
    } catch (const std::bad_alloc&) {
        leido.causa = "too large for the memory available";
    } catch (const std::length_error&) {
        leido.causa = "too large: the texts of its rows would pass 4 GiB";
    } catch (...) {
        leido.causa = "an unexpected failure";
    }
    leido.bytes.clear();
    return leido;
}

std::string CarpetaDe(const std::string& ruta) {
    try {
        std::error_code error;
        const std::filesystem::path absoluta = std::filesystem::absolute(ruta, error);
        return error ? std::string(".") : absoluta.parent_path().string();
    } catch (...) {
        return ".";
    }
}

}  // namespace ovrgen
