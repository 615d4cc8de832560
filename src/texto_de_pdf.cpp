/*
 * Prepares the file argument for pdftotext and reduces what the program wrote on standard error to
 * one short cause for a failed run, without any platform calls.
 */
#include "texto_de_pdf.h"

#include "frases_pdf.h"

namespace ovrgen {

namespace {

constexpr std::string_view kBlancos = " \t\r\n\f\v";

}  // namespace

std::string ArgumentoDeArchivo(const std::string& archivo) {
    // A bare "-" becomes "./-" as well, so it names a file.
    if (!archivo.empty() && archivo[0] == '-') return "./" + archivo;
    return archivo;
}

std::string PrimeraLineaDeError(std::string_view errores) {
    std::string_view primera;
    for (std::size_t inicio = 0; inicio < errores.size();) {
        std::size_t fin = errores.find_first_of("\r\n", inicio);
        if (fin == std::string_view::npos) fin = errores.size();
        std::string_view linea = errores.substr(inicio, fin - inicio);
        // After the "\r" of a "\r\n" the next pass finds an empty line, which the blank check
        // skips.
        inicio = fin + 1;
        const std::size_t primero = linea.find_first_not_of(kBlancos);
        if (primero == std::string_view::npos) continue;
        linea = linea.substr(primero, linea.find_last_not_of(kBlancos) + 1 - primero);
        if (linea.find("Error") != std::string_view::npos) {
            primera = linea;
            break;
        }
        // Only a fallback: the search goes on, and a later line with "Error" replaces it.
        if (primera.empty()) primera = linea;
    }
    return std::string(primera.substr(0, kLargoLineaDeError));
}

std::string CausaPdftotext(std::string_view errores, std::string comoTermino) {
    const std::string linea = PrimeraLineaDeError(errores);
    if (linea.empty()) return comoTermino;
    return DichoPor(kPdftotext, linea);
}

}  // namespace ovrgen
