#include "bucle_lineas.h"

#include <charconv>

#include "reglas_linea.h"
#include "utilidades_texto.h"

namespace ovrgen {

namespace {

bool DebeEmitir(const EstadoParser& e) {
    return !e.STR_KA.empty() && !e.STR_KU.empty() && !e.COD_T.empty() && !e.COD_LEVEL.empty() &&
           !e.NUM_TIER_1.empty() && !e.NUM_TIER_2.empty() && e.bandera &&
           trim(e.STR_DESCRIPTION) != e.DescripcionRenglonCSV();
}

// The record is the parser's texts, each without one leading blank.
void Emitir(EstadoParser& e) {
    char cifras[20];  // the longest 64-bit number, its sign included
    const char* const fin = std::to_chars(cifras, cifras + sizeof cifras, e.NUM_SEC_I).ptr;
    const std::string_view NUM_SEC(cifras, static_cast<std::size_t>(fin - cifras));
    e.ListaCSV.push_back(VistaArea{trim(e.STR_KA), trim(e.STR_KU), NUM_SEC, trim(e.COD_T),
                                   trim(e.COD_LEVEL), trim(e.NUM_TIER_1), trim(e.NUM_TIER_2),
                                   trim(e.STR_DESCRIPTION)});
    // The unit's Core-Tier2 hours show on its first row only, unless bandera2 keeps them.
    if (!e.bandera2) e.NUM_TIER_2 = "0";
    e.bandera2 = true;
}

// A line longer than this is let go as soon as the rules have read it.
constexpr std::size_t kLineaEnorme = std::size_t{1} << 20;

// One pass on `linea`. `duena`, when given, is the string that holds the line.
void Pasar(EstadoParser& e, ObservadorAvisos* avisos, std::string_view linea, std::string* duena) {
    // The outcome rule may empty LineaCompleta, so the observer is shown the line as it was read.
    const Linea leida = LeerLinea(linea);
    e.LineaCompleta = leida;
    const bool nivelHeredado = AplicarReglas(e);
    if (avisos != nullptr) avisos->Ver(leida, e, nivelHeredado);
    // Nothing reads the line after the rules, and a line of megabytes would otherwise still be held
    // beside its record. Real lines are short, so this changes nothing at 2 MB; on the hostile
    // case of rows of 1 to 5 MB (tests/hostile, long_rows) the peak is 25.5 MiB with it and
    // 26.1 MiB without, 2.83 against 2.90 times the input, where that suite allows 3.
    if (duena != nullptr && duena->size() > kLineaEnorme) {
        e.LineaCompleta = {};
        std::string().swap(*duena);
    }
    if (DebeEmitir(e)) Emitir(e);
    ++e.NUM_SEC_I;
}

}  // namespace

void PasarLinea(EstadoParser& e, std::string_view linea, ObservadorAvisos* avisos) {
    Pasar(e, avisos, linea, nullptr);
}

void DivisorLineas::Agregar(std::string_view trozo) {
    for (std::size_t fin; (fin = trozo.find('\n')) != std::string_view::npos;) {
        std::string_view linea = trozo.substr(0, fin);
        trozo.remove_prefix(fin + 1);
        if (resto_.empty()) {
            if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
            PasarLinea(estado_, linea, avisos_);
            continue;
        }
        resto_.append(linea);
        if (resto_.back() == '\r') resto_.pop_back();
        PasarResto();
    }
    resto_.append(trozo);
}

void DivisorLineas::Terminar() { PasarResto(); }

// A line gathered from several pieces becomes LineaCompleta as it is, without another copy: a
// line of many megabytes is then held once, not twice.
void DivisorLineas::PasarResto() {
    Pasar(estado_, avisos_, resto_, &resto_);
    resto_.clear();
}

}  // namespace ovrgen
