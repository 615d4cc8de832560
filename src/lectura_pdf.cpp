/*
 * Takes a PDF from pdftotext's output to laid-out text in one pass, stopping at the first step
 * that fails with a message for the user.
 */
#include "lectura_pdf.h"

#include <new>
#include <vector>

#include "frases_pdf.h"
#include "mensajes.h"
#include "palabras_pdf.h"
#include "texto_de_pdf.h"

namespace ovrgen {

std::string LeerPdf(const std::string& pdf, PdfPreparado& preparado) {
    try {
        // Outlives the block below, at whose end pdftotext's whole output is freed before the
        // layout needs memory of its own.
        std::vector<PaginaPdf> paginas;
        {
            const TextoDePdf leido = LeerTextoDePdf(pdf);
            if (leido.fin == FinPdftotext::SinPrograma) return LineaMensaje(FraseSinPdftotext());
            if (leido.fin == FinPdftotext::Fallido)
                return LineaMensaje(FrasePdftotextFallido(pdf, leido.causa));
            paginas = LeerPalabrasBbox(leido.texto);
        }
        // Checked before the layout, so `preparado` stays untouched for a PDF without words.
        if (!ConPalabras(paginas)) return LineaMensaje(FrasePdfSinTexto(pdf));
        preparado.maquetado = MaquetarPdf(paginas);
        preparado.paginas = paginas.size();
        return {};
    } catch (const std::bad_alloc&) {
        // Other exceptions are not caught here and reach the caller.
        return LineaMensaje("cannot read the text of " + pdf +
                            ": too large for the memory available");
    }
}

std::string LineaLeidoDePdf(const std::string& pdf, std::size_t paginas) {
    return LineaMensaje("read the words of " + pdf + " with " + std::string(kPdftotext) + " " +
                        std::string(kOpcionPdftotext) + " and laid out its " +
                        std::to_string(paginas) + (paginas == 1 ? " page" : " pages"));
}

}  // namespace ovrgen
