#include "texto_de_pdf.h"

namespace ovrgen {

namespace {

constexpr std::string_view kBlancos = " \t\r\n\f\v";

}  // namespace

std::string ArgumentoDeArchivo(const std::string& archivo) {
    if (!archivo.empty() && archivo[0] == '-') return "./" + archivo;
    return archivo;
}

std::string PrimeraLineaDeError(std::string_view errores) {
    std::string_view primera;
    for (std::size_t inicio = 0; inicio < errores.size();) {
        std::size_t fin = errores.find_first_of("\r\n", inicio);
        if (fin == std::string_view::npos) fin = errores.size();
        std::string_view linea = errores.substr(inicio, fin - inicio);
        inicio = fin + 1;
        const std::size_t primero = linea.find_first_not_of(kBlancos);
        if (primero == std::string_view::npos) continue;
        linea = linea.substr(primero, linea.find_last_not_of(kBlancos) + 1 - primero);
        if (linea.find("Error") != std::string_view::npos) {
            primera = linea;
            break;
        }
        if (primera.empty()) primera = linea;
    }
    return std::string(primera.substr(0, kLargoLineaDeError));
}

std::string CausaPdftotext(std::string_view errores, std::string comoTermino) {
    const std::string linea = PrimeraLineaDeError(errores);
    if (linea.empty()) return comoTermino;
    return std::string(kPdftotext) + " says \"" + linea + "\"";
}

std::string FraseSinPdftotext() {
    return "pdftotext, which reads a PDF's text, is not on the PATH: it comes with poppler (on "
           "Debian and Ubuntu 'sudo apt-get install poppler-utils'); on Windows and macOS, drop "
           "the PDF on ovrgen's web page instead";
}

std::string FrasePdftotextFallido(std::string_view pdf, std::string_view causa) {
    return "cannot read the text of " + std::string(pdf) + ": " + std::string(causa);
}

std::string FrasePdfSinTexto(std::string_view pdf) {
    return std::string(pdf) +
           " has no text, only images of its pages (a scanned document): run OCR on it first to "
           "make a PDF with text, then convert that";
}

}  // namespace ovrgen
