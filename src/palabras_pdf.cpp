#include "palabras_pdf.h"

namespace ovrgen {

std::vector<PaginaPdf> LeerPalabrasBbox(std::string_view) { return {}; }

}  // namespace ovrgen
