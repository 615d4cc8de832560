#include "consejo.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "conversion.h"
#include "mensajes.h"

namespace ovrgen {

OpcionesPreparar OpcionesDeNombres(const std::vector<std::string>& nombres) {
    OpcionesPreparar opciones;
    for (const std::string& nombre : nombres) {
        if (nombre == kOpcionUnirPartidas) opciones.unirPartidas = true;
        if (nombre == kOpcionRenumerar) opciones.renumerar = true;
    }
    return opciones;
}

void CompletarConsejo(Avisos& avisos, std::string_view bytes) {
    if (!avisos.aconsejarPreparar || bytes.size() > kMayorUnaVuelta) return;
    avisos.opciones = OpcionesDeUnaVuelta(bytes, avisos.opciones, &avisos.lineas);
}

std::vector<std::string> NombresDeOpciones(const OpcionesPreparar& opciones) {
    std::vector<std::string> nombres;
    if (opciones.unirPartidas) nombres.emplace_back(kOpcionUnirPartidas);
    if (opciones.renumerar) nombres.emplace_back(kOpcionRenumerar);
    return nombres;
}

namespace {

// The warning about the elements that joining puts together in `unido`, which `preparado` holds
// apart: elements that only the prepared document shows split (the document as it is may be
// indented or of another encoding, or have a page's furniture between the halves). Their lines
// are those of the document, as the preparation keeps every line.
std::string LineaPartidasAlPreparar(std::string_view preparado, std::string_view unido) {
    std::size_t cuantas = 0;
    std::string lineas;
    std::size_t numero = 1;
    for (std::size_t a = 0, b = 0; a < preparado.size() && b < unido.size(); ++numero) {
        std::size_t finA = preparado.find("\r\n", a);
        std::size_t finB = unido.find("\r\n", b);
        if (finA == std::string_view::npos) finA = preparado.size();
        if (finB == std::string_view::npos) finB = unido.size();
        const std::string_view antes = preparado.substr(a, finA - a);
        const std::string_view despues = unido.substr(b, finB - b);
        if (!despues.empty() && antes != despues) {
            if (cuantas < 3) lineas += (cuantas > 0 ? ", " : "") + std::to_string(numero);
            ++cuantas;
        }
        a = finA + 2;
        b = finB + 2;
    }
    if (cuantas == 0) return {};
    // At most 160 characters: seven-digit counts and line numbers give 150.
    return LineaAviso("once prepared, " + std::to_string(cuantas) +
                      (cuantas == 1 ? " element still continues" : " elements still continue") +
                      " on the next line or past a page break (line" + (cuantas == 1 ? " " : "s ") +
                      lineas + (cuantas > 3 ? ", ...)" : ")") + ": join them");
}

// OpcionesDeUnaVuelta's round. Its last step has prepared the document with the options it
// returns; when `final` is given, that document is kept there rather than prepared once more by
// the caller (nothing is kept for a document the round does not prepare). Prepared again instead,
// PrepararComoAconseja on the PDF-to-text form of 2 MB generated documents takes 776 against 629
// million instructions on the guideline mix and 1040 against 797 million on the outcome-heavy mix
// (callgrind), 23 % and 30 % more.
std::vector<std::string> Vuelta(std::string_view bytes, const std::vector<std::string>& opciones,
                                std::vector<std::string>* avisos,
                                std::optional<DocumentoPreparado>* final) {
    std::vector<std::string> nombres = NombresDeOpciones(OpcionesDeNombres(opciones));
    if (bytes.size() > kMayorUnaVuelta) return nombres;
    // Each round adds an option or ends, so there are at most as many rounds as options, and one.
    for (int ronda = 0; ronda < 3; ++ronda) {
        const OpcionesPreparar elegidas = OpcionesDeNombres(nombres);
        DocumentoPreparado preparado = Preparar(bytes, elegidas);
        Conversion conversion;
        conversion.Agregar(preparado.texto);
        conversion.TerminarLectura();
        std::vector<std::string> mas = nombres;
        // An element split by a page break shows only while the page breaks are known: joining
        // is called for when it changes the document.
        if (!elegidas.unirPartidas) {
            OpcionesPreparar uniendo = elegidas;
            uniendo.unirPartidas = true;
            const std::string unido = Preparar(bytes, uniendo).texto;
            if (unido != preparado.texto) {
                mas.emplace_back(kOpcionUnirPartidas);
                const bool nombrada = std::find(opciones.begin(), opciones.end(),
                                                kOpcionUnirPartidas) != opciones.end();
                if (avisos != nullptr && !nombrada)
                    avisos->push_back(LineaPartidasAlPreparar(preparado.texto, unido));
            }
        }
        for (const std::string& opcion : conversion.AvisosDelDocumento().opciones)
            mas.push_back(opcion);
        mas = NombresDeOpciones(OpcionesDeNombres(mas));
        if (mas == nombres) {
            if (final != nullptr) *final = std::move(preparado);
            break;
        }
        nombres = std::move(mas);
    }
    return nombres;
}

}  // namespace

std::vector<std::string> OpcionesDeUnaVuelta(std::string_view bytes,
                                             const std::vector<std::string>& opciones,
                                             std::vector<std::string>* avisos) {
    return Vuelta(bytes, opciones, avisos, nullptr);
}

DocumentoPreparado PrepararComoAconseja(std::string_view bytes, const OpcionesPreparar& pedidas,
                                        std::vector<std::string>& opciones) {
    std::optional<DocumentoPreparado> preparado;
    opciones = Vuelta(bytes, NombresDeOpciones(pedidas), nullptr, &preparado);
    if (preparado) return std::move(*preparado);
    return Preparar(bytes, OpcionesDeNombres(opciones));
}

}  // namespace ovrgen
