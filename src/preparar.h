// --prepare: a document as people have it (PDF-to-text output in UTF-8 or UTF-16, LF line ends,
// page breaks, indentation) turned into the form the line rules read: Windows-1252 bytes, CR LF
// line ends, no form feed, no blank or tab at the start of a line.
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

// Reads `bytes` as UTF-16 when it starts with a byte-order mark (either order), as UTF-8 when it
// starts with the UTF-8 mark or is valid UTF-8 as a whole, and otherwise as Windows-1252 taken as
// it is. A line ends at LF, CR LF or a CR alone; each becomes CR LF. Every form feed goes, and so
// do the blanks and tabs that begin a line. A document without a line end at its close keeps
// none. Never fails: every byte sequence gives a document.
DocumentoPreparado Preparar(std::string_view bytes);

// The line on standard error about the characters written as "?", with its line end; empty when
// there are none.
std::string LineaSinEquivalente(const DocumentoPreparado& documento);

// The whole of --prepare FILE ("-" for standard input): the prepared document on standard output,
// in binary. Returns the exit status: 0, or 1 after a message on standard error when FILE cannot
// be read (nothing is then written on standard output) or standard output cannot be written.
int EjecutarPreparacion(const std::string& archivo);

}  // namespace ovrgen
