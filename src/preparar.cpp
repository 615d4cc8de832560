#include "preparar.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "maquetacion.h"
#include "mensajes.h"
#include "texto_windows1252.h"

namespace ovrgen {

namespace {

DocumentoPreparado PrepararUnaVez(std::string_view bytes, const OpcionesPreparar& opciones,
                                  bool& otraVez) {
    DocumentoPreparado documento;
    const std::vector<Renglon> renglones = EscribirWindows1252(bytes, documento);
    otraVez = Maquetar(documento, renglones, opciones);
    return documento;
}

// Whether Windows-1252 `texto` is read back as itself: not as UTF-8 that holds a character of
// several bytes, nor as UTF-16 (the prepared text holds no NUL and starts with no UTF-16
// byte-order mark).
bool SeLeeComoWindows1252(std::string_view texto) {
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") return false;
    const bool alto = std::any_of(texto.begin(), texto.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return !alto || !EsUtf8Valido(texto);
}

}  // namespace

DocumentoPreparado Preparar(std::string_view bytes, const OpcionesPreparar& opciones) {
    bool otraVez = false;
    DocumentoPreparado documento = PrepararUnaVez(bytes, opciones, otraVez);
    // The preparation is made again on its own output while a second --prepare would see it
    // otherwise, so that preparing a prepared document changes nothing: what one pass takes away
    // (blanks before a byte-order mark, a page's furniture) can leave bytes that read as UTF-8,
    // and the lines that the joining empties can leave most of the rest beginning with a line
    // number. A document needs it seldom, so the common one costs one pass.
    for (int vez = 0; vez < 4 && (otraVez || !SeLeeComoWindows1252(documento.texto)); ++vez) {
        DocumentoPreparado otra = PrepararUnaVez(documento.texto, opciones, otraVez);
        otra.sinEquivalente += documento.sinEquivalente;
        if (documento.lineas.cuantas > 0) otra.lineas = documento.lineas;
        if (documento.unidas.cuantas > 0) otra.unidas = documento.unidas;
        otra.pasadas = documento.pasadas + 1;
        documento = std::move(otra);
    }
    return documento;
}

std::string LineaSinEquivalente(const DocumentoPreparado& d) {
    if (d.sinEquivalente == 0) return {};
    const bool uno = d.sinEquivalente == 1;
    return LineaAviso(std::to_string(d.sinEquivalente) +
                      (uno ? " character has" : " characters have") +
                      " no Windows-1252 equivalent and became '?' " + d.lineas.Texto() +
                      "; check " + (uno ? "it" : "them") + " in the prepared document") +
           "\n";
}

}  // namespace ovrgen
