#include "diagnostico.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "clase_documento.h"
#include "comillas_shell.h"
#include "mensajes.h"
#include "nombres_archivo.h"
#include "preparar.h"

namespace ovrgen {

namespace {

// The options of --prepare by their names, in the order of --help.
struct NombreDeOpcion {
    bool OpcionesPreparar::*opcion;
    std::string_view nombre;
};
constexpr NombreDeOpcion kNombresDeOpciones[] = {
    {&OpcionesPreparar::unirPartidas, kOpcionUnirPartidas},
    {&OpcionesPreparar::renumerar, kOpcionRenumerar},
};

OpcionesPreparar Juntas(OpcionesPreparar a, const OpcionesPreparar& b) {
    for (const NombreDeOpcion& n : kNombresDeOpciones) a.*n.opcion = a.*n.opcion || b.*n.opcion;
    return a;
}

// `texto`, named `nombre`, read and redistributed, as a conversion of its own.
std::unique_ptr<Conversion> Convertir(std::string_view texto, const std::string& nombre) {
    auto conversion = std::make_unique<Conversion>(nombre);
    conversion->Reservar(texto.size());
    conversion->Agregar(texto);
    conversion->TerminarLectura();
    conversion->Redistribuir();
    return conversion;
}

// The warning about the elements that the joining put back on one line in a document whose
// warnings did not name it: elements that only the prepared document shows split (the document as
// it is may be indented or of another encoding, or have a page's furniture between the halves).
// Their lines are those of the document, as the preparation keeps every line. At most 160
// characters: seven-digit counts and line numbers give 150.
std::string LineaUnidasAlPreparar(const ListaLineas& unidas) {
    return LineaAviso(
        "once prepared, " + std::to_string(unidas.cuantas) +
        (unidas.cuantas == 1 ? " element still continues" : " elements still continue") +
        " on the next line or past a page break " + unidas.Texto() + ": join them");
}

// The round on `documento`, whose warnings are `avisos`: their options become those the prepared
// document needs, and what it still loses joins their lines.
void Ronda(Avisos& avisos, std::string_view documento, const std::string& nombre, Vuelta& vuelta) {
    OpcionesPreparar opciones = avisos.opciones;
    opciones.unirPartidas = true;  // named below only where it changed something
    Avisos preparados;
    // A second preparation only when the prepared document calls for an option that the first
    // lacked (margin numbers that only its text in Windows-1252 shows missing).
    for (int vez = 0; vez < 2; ++vez) {
        vuelta.preparado = Preparar(documento, opciones);
        vuelta.conversion = Convertir(vuelta.preparado.texto, NombrePreparado(nombre));
        preparados = AvisosDe(*vuelta.conversion);
        const OpcionesPreparar mas = Juntas(opciones, preparados.opciones);
        if (mas == opciones) break;
        opciones = mas;
    }
    const bool unidas = vuelta.preparado.unidas.cuantas > 0;
    if (unidas && !avisos.opciones.unirPartidas)
        avisos.lineas.push_back(LineaUnidasAlPreparar(vuelta.preparado.unidas));
    // Joining that changed nothing leaves the prepared document as it would be without it.
    opciones.unirPartidas = unidas;
    avisos.opciones = opciones;
    for (std::string& linea : preparados.lineas)
        if (std::find(avisos.lineas.begin(), avisos.lineas.end(), linea) == avisos.lineas.end())
            avisos.lineas.push_back(std::move(linea));
}

}  // namespace

Avisos AvisosDe(const Conversion& conversion) {
    const ClaseDocumento clase = conversion.Clase();
    const bool textoEnLineas = clase != ClaseDocumento::Utf16 && !NoEsTexto(clase);
    Avisos avisos = conversion.Observador().Resultado(conversion.FilasPropias() > 0, textoEnLineas);
    const std::string frase = FraseClase(clase, conversion.NombreDocumento());
    if (!frase.empty()) avisos.lineas.insert(avisos.lineas.begin(), LineaAviso(frase));
    if (PrepararloAyuda(clase)) avisos.aconsejarPreparar = true;
    if (NoEsTexto(clase)) avisos = Avisos{avisos.lineas, false, {}};
    const std::string copias =
        LineaCopias(conversion.CopiasRedistribuidas(), conversion.FilasPropias());
    if (!copias.empty()) avisos.lineas.push_back(copias);
    return avisos;
}

Avisos Diagnosticar(const Conversion& conversion, std::string_view documento, Vuelta* vuelta) {
    Avisos avisos = AvisosDe(conversion);
    if (!avisos.aconsejarPreparar || documento.empty() || documento.size() > kMayorUnaVuelta)
        return avisos;
    Vuelta propia;
    Ronda(avisos, documento, conversion.NombreDocumento(), vuelta != nullptr ? *vuelta : propia);
    return avisos;
}

Avisos AvisosDePdf(const PdfMaquetado& maquetado, const Conversion& conversion) {
    Avisos avisos;
    std::string nota = LineaSinEquivalente(maquetado.documento);
    if (!nota.empty() && nota.back() == '\n') nota.pop_back();
    if (!nota.empty()) avisos.lineas.push_back(std::move(nota));
    avisos.lineas.insert(avisos.lineas.end(), maquetado.avisos.begin(), maquetado.avisos.end());
    for (std::string& linea : AvisosDe(conversion).lineas)
        avisos.lineas.push_back(std::move(linea));
    return avisos;
}

std::string MotivoSinTabla(const Conversion& conversion, std::string_view nombre) {
    if (conversion.Clase() == ClaseDocumento::Binario)
        return std::string(nombre) + " is binary data, not text";
    if (conversion.FilasPropias() == 0) return std::string(nombre) + " gives no row";
    return {};
}

std::string NombresDeOpciones(const OpcionesPreparar& opciones) {
    std::string nombres;
    for (const NombreDeOpcion& n : kNombresDeOpciones)
        if (opciones.*n.opcion) nombres.append(n.nombre).append(" ");
    return nombres;
}

std::string LineaConsejo(const Avisos& avisos, std::string_view documento, bool convertir) {
    if (!avisos.aconsejarPreparar) return {};
    const std::string opciones = NombresDeOpciones(avisos.opciones);
    const std::string preparado = NombrePreparado(std::string(documento));
    const std::optional<std::string> entrada = CitarParaConsola(documento, kConsolaWindows);
    const std::optional<std::string> salida = CitarParaConsola(preparado, kConsolaWindows);
    if (!entrada || !salida) {
        std::string orden = "ovrgen --prepare " + opciones;
        orden.pop_back();  // the blank after the last word
        return LineaAviso("to fix this, rename the document (" + std::string(kSinComillas) +
                          ") and prepare it with " + orden);
    }
    // One command line that both shells run, the preparation and then the conversion.
    const std::string preparar =
        "to fix this, run: ovrgen --prepare " + opciones + *entrada + " > " + *salida;
    return LineaAviso(convertir ? preparar + " && ovrgen " + *salida : preparar);
}

}  // namespace ovrgen
