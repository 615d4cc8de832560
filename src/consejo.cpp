#include "consejo.h"

#include "conversion.h"

namespace ovrgen {

OpcionesPreparar OpcionesDeNombres(const std::vector<std::string>& nombres) {
    OpcionesPreparar opciones;
    for (const std::string& nombre : nombres) {
        if (nombre == "--join-wrapped") opciones.unirPartidas = true;
        if (nombre == "--renumber") opciones.renumerar = true;
    }
    return opciones;
}

std::vector<std::string> NombresDeOpciones(const OpcionesPreparar& opciones) {
    std::vector<std::string> nombres;
    if (opciones.unirPartidas) nombres.emplace_back("--join-wrapped");
    if (opciones.renumerar) nombres.emplace_back("--renumber");
    return nombres;
}

std::vector<std::string> OpcionesDeUnaVuelta(std::string_view bytes,
                                             const std::vector<std::string>& opciones) {
    std::vector<std::string> nombres = NombresDeOpciones(OpcionesDeNombres(opciones));
    if (bytes.size() > kMayorUnaVuelta) return nombres;
    // Each round adds an option or ends, so there are at most as many rounds as options, and one.
    for (int ronda = 0; ronda < 3; ++ronda) {
        const OpcionesPreparar elegidas = OpcionesDeNombres(nombres);
        const DocumentoPreparado preparado = Preparar(bytes, elegidas);
        Conversion conversion;
        conversion.Agregar(preparado.texto);
        conversion.TerminarLectura();
        std::vector<std::string> mas = nombres;
        // An element split by a page break shows only while the page breaks are known: joining
        // is called for when it changes the document.
        if (!elegidas.unirPartidas) {
            OpcionesPreparar uniendo = elegidas;
            uniendo.unirPartidas = true;
            if (Preparar(bytes, uniendo).texto != preparado.texto)
                mas.emplace_back("--join-wrapped");
        }
        for (const std::string& opcion : conversion.AvisosDelDocumento().opciones)
            mas.push_back(opcion);
        mas = NombresDeOpciones(OpcionesDeNombres(mas));
        if (mas == nombres) break;
        nombres = std::move(mas);
    }
    return nombres;
}

}  // namespace ovrgen
