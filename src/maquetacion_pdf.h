// A PDF's words laid out into the document the line rules read: one element a line, in
// Windows-1252 with CR LF line ends. The layout decides on where the words stand, never on a text
// dump's blanks: each decision is a function of its own, with its thresholds relative to the
// font's size or the text block's width, named once (maquetacion_pdf.cpp). The console
// (`ovrgen FILE.pdf`, through pdftotext -bbox-layout) and the page (through PDF.js) run this same
// code on the same words, so they give the same text and the same table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "documento_preparado.h"
#include "palabras_pdf.h"

namespace ovrgen {

struct PdfMaquetado {
    // The prepared text: topics as "\x95 ", sub-items as "o ", outcomes as "N. " numbered from 1
    // in each unit, every line with text ending in a margin number as --renumber gives it.
    DocumentoPreparado documento;
    // What the layout could not put in the form the rules read, one warning line each
    // ("ovrgen: warning: ...", no line end): the rows it costs are named there.
    std::vector<std::string> avisos;
};

// MaquetarPdf: the document of `paginas`, laid out. Never fails: any words give a text, perhaps
// empty. Example: a page whose words are "•" at x 72 and "Sorting" at x 90 on one baseline, under
// a line "Topics:", gives the lines "Topics: 100001" and "\x95 Sorting 100002".
PdfMaquetado MaquetarPdf(const std::vector<PaginaPdf>& paginas);

// MaquetarBbox: MaquetarPdf of LeerPalabrasBbox(xhtml), the one entry that both roads call.
PdfMaquetado MaquetarBbox(std::string_view xhtml);

}  // namespace ovrgen
