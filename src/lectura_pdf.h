// A PDF named on the command line, read: its words from `pdftotext -bbox-layout`
// (texto_de_pdf.h) laid out into the text the rules read (maquetacion_pdf.h).
#pragma once

#include <cstddef>
#include <string>

#include "maquetacion_pdf.h"

namespace ovrgen {

// A PDF read and laid out: the prepared text, the layout's warnings and the number of its pages.
struct PdfPreparado {
    PdfMaquetado maquetado;
    std::size_t paginas = 0;
};

// Reads the words of the PDF `pdf` and lays them out into `preparado`. Empty when that was done;
// otherwise the line for standard error (without its line end) that says why not: no pdftotext,
// pdftotext failing, a PDF without text, memory running out. pdftotext's output is held only
// until its words are read.
std::string LeerPdf(const std::string& pdf, PdfPreparado& preparado);

// What a run did with a PDF, without a line end.
// Example: "ovrgen: read the words of guideline.pdf with pdftotext -bbox-layout and laid out its
// 12 pages".
std::string LineaLeidoDePdf(const std::string& pdf, std::size_t paginas);

}  // namespace ovrgen
