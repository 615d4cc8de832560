#include "maquetacion_pdf.h"

namespace ovrgen {

PdfMaquetado MaquetarPdf(const std::vector<PaginaPdf>&) { return {}; }

PdfMaquetado MaquetarBbox(std::string_view xhtml) { return MaquetarPdf(LeerPalabrasBbox(xhtml)); }

}  // namespace ovrgen
