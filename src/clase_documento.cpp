#include "clase_documento.h"

#include <algorithm>
#include <optional>

#include "comillas_shell.h"
#include "mensajes.h"
#include "texto_para_mensaje.h"

namespace ovrgen {

namespace {

constexpr std::string_view kMarcaPdf = "%PDF-";

bool EsAsciiNoNul(unsigned char c) { return c >= 0x01 && c <= 0x7F; }

bool EsControl(unsigned char c) { return c != 0 && c < 0x20 && (c < '\t' || c > '\r'); }

// The text file that pdftotext should make of `nombre`: its extension (after the last '.' of its
// last part) becomes ".txt", or ".txt" is added when it has none.
std::string NombreTexto(std::string_view nombre) {
    const std::size_t inicioNombre = nombre.find_last_of("/\\") + 1;  // npos + 1 is 0
    const std::size_t punto = nombre.rfind('.');
    const std::string_view raiz =
        punto == std::string_view::npos || punto <= inicioNombre ? nombre : nombre.substr(0, punto);
    std::string texto = std::string(raiz) + ".txt";
    if (texto == nombre) texto = std::string(raiz) + "-text.txt";
    return texto;
}

}  // namespace

void ExamenClase::Agregar(std::string_view trozo) {
    if (trozo.empty()) return;
    if (inicio_.size() < kMarcaPdf.size())
        inicio_.append(trozo.substr(0, kMarcaPdf.size() - inicio_.size()));
    if (bytes_ < kVentanaClase)
        VerVentana(trozo.substr(0, static_cast<std::size_t>(kVentanaClase - bytes_)));
    if (utf8Valido_) VerUtf8(trozo);
    bytes_ += trozo.size();
}

// The window's NUL and control bytes. `trozo` starts at offset bytes_ and ends in the window.
void ExamenClase::VerVentana(std::string_view trozo) {
    unsigned char antes = anterior_;
    for (std::size_t k = 0; k < trozo.size(); ++k) {
        const auto c = static_cast<unsigned char>(trozo[k]);
        if (c < 0x20) {
            if (c == 0) ++nul_;
            if (EsControl(c)) ++control_;
        }
        // A UTF-16 character is the pair of bytes at an even offset and the odd one after it.
        if (((bytes_ + k) & 1) != 0) {
            if (c == 0 && EsAsciiNoNul(antes)) ++mitadesLE_;
            if (antes == 0 && EsAsciiNoNul(c)) ++mitadesBE_;
        }
        antes = c;
    }
    anterior_ = antes;
}

// UTF-8, byte by byte across the pieces: the ranges are those of well-formed UTF-8, so that a
// document counts as valid exactly when LeerUtf8 (utf8.h) reads it through.
void ExamenClase::VerUtf8(std::string_view trozo) {
    const std::size_t n = trozo.size();
    for (std::size_t k = 0; k < n; ++k) {
        const auto c = static_cast<unsigned char>(trozo[k]);
        if (faltan_ == 0) {
            if (c < 0x80) continue;
            desde_ = 0x80;
            hasta_ = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                faltan_ = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                faltan_ = 2;
                if (c == 0xE0) desde_ = 0xA0;  // no overlong form
                if (c == 0xED) hasta_ = 0x9F;  // no surrogate
            } else if (c >= 0xF0 && c <= 0xF4) {
                faltan_ = 3;
                if (c == 0xF0) desde_ = 0x90;  // no overlong form
                if (c == 0xF4) hasta_ = 0x8F;  // nothing beyond U+10FFFF
            } else {
                utf8Valido_ = false;
                return;
            }
            continue;
        }
        if (c < desde_ || c > hasta_) {
            utf8Valido_ = false;
            return;
        }
        desde_ = 0x80;
        hasta_ = 0xBF;
        if (--faltan_ == 0) utf8Multibyte_ = true;
    }
}

ClaseDocumento ExamenClase::Clase() const {
    if (bytes_ == 0) return ClaseDocumento::Vacio;
    if (inicio_ == kMarcaPdf) return ClaseDocumento::Pdf;
    const std::string_view inicio = inicio_;
    if (inicio.substr(0, 2) == "\xFF\xFE" || inicio.substr(0, 2) == "\xFE\xFF")
        return ClaseDocumento::Utf16;
    const std::uint64_t ventana = std::min<std::uint64_t>(bytes_, kVentanaClase);
    const std::uint64_t mitades = std::max(mitadesLE_, mitadesBE_);
    if (nul_ > 0 && mitades * 10 >= nul_ * 9 && mitades * 4 >= ventana)
        return ClaseDocumento::Utf16;
    if ((nul_ + control_) * 32 > ventana) return ClaseDocumento::Binario;
    if (inicio.substr(0, 3) == "\xEF\xBB\xBF") return ClaseDocumento::Utf8;
    if (utf8Valido_ && faltan_ == 0 && utf8Multibyte_) return ClaseDocumento::Utf8;
    return ClaseDocumento::Windows1252;
}

ClaseDocumento ClaseDe(std::string_view documento) {
    ExamenClase examen;
    examen.Agregar(documento);
    return examen.Clase();
}

Utf16SinMarca ExamenClase::OrdenSinMarca() const {
    const std::string_view inicio = std::string_view(inicio_).substr(0, 2);
    if (inicio == "\xFF\xFE" || inicio == "\xFE\xFF" || Clase() != ClaseDocumento::Utf16)
        return Utf16SinMarca::No;
    return mitadesBE_ > mitadesLE_ ? Utf16SinMarca::BigEndian : Utf16SinMarca::LittleEndian;
}

Utf16SinMarca Utf16SinMarcaDe(std::string_view documento) {
    // The rule looks at the window only; the rest of the document changes nothing of it.
    ExamenClase examen;
    examen.Agregar(documento.substr(0, kVentanaClase));
    return examen.OrdenSinMarca();
}

std::string FraseClase(ClaseDocumento clase, std::string_view nombre) {
    const bool entrada = nombre == "-";
    const std::string cual =
        entrada ? std::string("standard input") : NombreParaMensaje(nombre, kConsolaWindows);
    switch (clase) {
        case ClaseDocumento::Utf16:
            return "the document is UTF-16 text, not Windows-1252, so none of its lines can be "
                   "recognised";
        case ClaseDocumento::Utf8:
            return "the document is UTF-8 text, not Windows-1252, so its bullets and other "
                   "non-ASCII characters are not recognised";
        case ClaseDocumento::Pdf: {
            const std::optional<std::string> pdf =
                entrada ? "FILE.pdf" : CitarParaConsola(nombre, kConsolaWindows);
            const std::optional<std::string> texto =
                entrada ? "FILE.txt" : CitarParaConsola(NombreTexto(nombre), kConsolaWindows);
            if (!pdf || !texto)
                return cual + " is a PDF file, not its text: rename it (" +
                       std::string(kSinComillas) +
                       ") and use the text that pdftotext -layout makes";
            // The command last, so that nothing follows what is pasted.
            return cual + " is a PDF file, not its text: use its text instead, made by: " +
                   "pdftotext -layout " + *pdf + " " + *texto;
        }
        case ClaseDocumento::Binario:
            return cual +
                   " is binary data, not text (it holds NUL or control bytes): save the guideline "
                   "as plain text and use that file instead";
        case ClaseDocumento::Vacio:
        case ClaseDocumento::Windows1252:
            break;
    }
    return {};
}

bool PrepararloAyuda(ClaseDocumento clase) {
    return clase == ClaseDocumento::Utf16 || clase == ClaseDocumento::Utf8;
}

bool NoEsTexto(ClaseDocumento clase) {
    return clase == ClaseDocumento::Pdf || clase == ClaseDocumento::Binario;
}

std::string LineaRechazoPreparacion(std::string_view documento, std::string_view nombre) {
    const ClaseDocumento clase = ClaseDe(documento);
    if (!NoEsTexto(clase)) return {};
    return LineaMensaje(FraseClase(clase, nombre));
}

}  // namespace ovrgen
