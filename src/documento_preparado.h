// What --prepare makes and what it is asked for: the prepared document with its note about the
// characters that Windows-1252 lacks, and the options. The preparation's steps (the writing of
// the text, texto_windows1252.h, and the page layout, maquetacion.h) and the whole of it
// (preparar.h) share them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lista_lineas.h"

namespace ovrgen {

struct DocumentoPreparado {
    std::string texto;               // Windows-1252 with CR LF line ends
    std::size_t sinEquivalente = 0;  // characters that Windows-1252 lacks, written as "?"
    ListaLineas lineas;              // the lines that hold them
    ListaLineas unidas;  // elements that the joining put back on one line, by their first lines
    std::size_t pasadas = 1;  // passes made, more than one when its output asked (Preparar)
};

struct OpcionesPreparar {
    bool unirPartidas = false;  // --join-wrapped: put wrapped elements back on one line
    bool renumerar = false;     // --renumber: number every line from kBaseRenumerar
};

inline bool operator==(const OpcionesPreparar& a, const OpcionesPreparar& b) {
    return a.unirPartidas == b.unirPartidas && a.renumerar == b.renumerar;
}

// The options of --prepare that set unirPartidas and renumerar, as the command line takes them and
// the advice to prepare names them.
inline constexpr std::string_view kOpcionUnirPartidas = "--join-wrapped";
inline constexpr std::string_view kOpcionRenumerar = "--renumber";

// The base of --renumber's margin numbers: line 1 ends in 100001. The number rule takes the
// numbers near a margin number out of a description, so a base this high keeps it off the
// numbers of the text («32-bit», «3NF»).
constexpr std::size_t kBaseRenumerar = 100000;

}  // namespace ovrgen
