// Warnings about the document: what in it will not convert well, said once on standard error so
// that the user can fix it. They never change the table, standard output or the exit status.
//
// The checks watch the line loop: the driver shows every line to `Ver` as it was read, and the
// outcome rule calls `ResultadoSinNivel` for a numbered outcome with level that names no known
// level. After the loop `Avisos` gives the warnings, each kind at most once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ovrgen {

class ObservadorAvisos {
public:
    // A line of the document, without its line end, before the rules run on it. Once the
    // encoding is settled, a line that begins with a printable byte only needs counting: that is
    // nearly every line, and it is done here, inline in the line loop.
    void Ver(std::string_view linea) {
        if (codificacionVista_ && !linea.empty() && static_cast<unsigned char>(linea[0]) > ' ') {
            ++noVacias_;
            return;
        }
        VerDespacio(linea);
    }
    // An outcome line with level whose level carried over, since it names no known level tag.
    void ResultadoSinNivel(std::string_view linea);
    // The warning lines, without line ends; `hayFilas` tells whether the table has any row.
    std::vector<std::string> Avisos(bool hayFilas) const;

private:
    void VerDespacio(std::string_view linea);

    bool codificacionVista_ = false;  // nothing more to learn about the encoding
    bool primeraLinea_ = true;
    bool utf16_ = false;          // a UTF-16 byte-order mark, or NUL bytes between ASCII letters
    bool marcaUtf8_ = false;      // a UTF-8 byte-order mark
    bool utf8Valido_ = true;      // every line so far is valid UTF-8...
    bool utf8Multibyte_ = false;  // ...and one held a character of several bytes
    std::size_t bytesVistosNul_ = 0;
    std::size_t saltosDePagina_ = 0;  // form feeds in front of a line the rules would take
    std::size_t noVacias_ = 0;
    std::size_t sangradas_ = 0;
    std::size_t etiquetasDesconocidas_ = 0;
    std::string primeraEtiqueta_;
};

// Writes the warnings on standard error, one line each.
void MostrarAvisos(const std::vector<std::string>& avisos);

// The warnings that a document held in memory gives, through the same line loop as the program.
std::vector<std::string> AvisosDeDocumento(std::string_view documento);

}  // namespace ovrgen
