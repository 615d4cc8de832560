// --prepare: a document as people have it (PDF-to-text output in UTF-8 or UTF-16, LF line ends,
// page breaks, indentation, padded margin numbers, wrapped lines) turned into the form the line
// rules read: Windows-1252 bytes, CR LF line ends, no form feed, no blank or tab at the start or
// the end of a line, one blank before a margin number; and, when asked, every wrapped element put
// back on one line (lineas_partidas.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovrgen {

struct DocumentoPreparado {
    std::string texto;                // Windows-1252 with CR LF line ends
    std::size_t sinEquivalente = 0;   // characters that Windows-1252 lacks, written as "?"
    std::vector<std::size_t> lineas;  // the first few lines that hold them, counted from 1
    bool masLineas = false;           // more lines hold them than `lineas` lists
};

// How many line numbers DocumentoPreparado::lineas keeps.
constexpr std::size_t kLineasMostradas = 5;

struct OpcionesPreparar {
    bool unirPartidas = false;  // --join-wrapped: put wrapped elements back on one line
};

// The option of --prepare that sets unirPartidas, as the command line takes it and the advice to
// prepare names it.
inline constexpr std::string_view kOpcionUnirPartidas = "--join-wrapped";

// Reads `bytes` as UTF-16 when it starts with a byte-order mark (either order), as UTF-8 when it
// starts with the UTF-8 mark or is valid UTF-8 as a whole, and otherwise as Windows-1252 taken as
// it is. A line ends at LF, CR LF or a CR alone; each becomes CR LF. Every form feed goes, and so
// do the blanks and tabs that begin or end a line; the blanks and tabs before the run of digits
// that ends a line (its margin number, which layout-keeping text pads far to the right) become
// one blank. A document without a line end at its close keeps none. Then, with
// `opciones.unirPartidas`, the wrapped elements are joined (UnirLineasPartidas): the number of
// lines stays the same. Never fails: every byte sequence gives a document.
// Example: Preparar("SE/Design      12  \n") gives "SE/Design 12\r\n".
DocumentoPreparado Preparar(std::string_view bytes, const OpcionesPreparar& opciones = {});

// The line on standard error about the characters written as "?", with its line end; empty when
// there are none.
std::string LineaSinEquivalente(const DocumentoPreparado& documento);

}  // namespace ovrgen
