#include "driver.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "avisos.h"
#include "csv.h"
#include "line_rules.h"
#include "mensajes.h"
#include "redistribution.h"
#include "text_utils.h"

namespace ovrgen {

namespace {

using ReglaLinea = void (*)(EstadoParser&);

// The order is part of the behaviour: a later rule overwrites what an earlier one set.
constexpr ReglaLinea kReglas[] = {
    ReglaUnidad, ReglaHoras,   ReglaTopicos,   ReglaMarcasTier,
    ReglaVineta, ReglaSubTema, ReglaResultado,
};

// The input is read in pieces of this size; lines are cut from them in place.
constexpr std::size_t kTramoLectura = std::size_t{256} << 10;

bool DebeEmitir(const EstadoParser& e) {
    return !e.STR_KA.empty() && !e.STR_KU.empty() && !e.COD_T.empty() && !e.COD_LEVEL.empty() &&
           !e.NUM_TIER_1.empty() && !e.NUM_TIER_2.empty() && e.bandera &&
           trim(e.STR_DESCRIPTION) != e.DescripcionRenglonCSV();
}

// The record is the parser's texts, each without one leading blank.
void Emitir(EstadoParser& e) {
    // NUM_SEC is intTostring(NUM_SEC_I), rendered on the stack: the record copies it at once.
    char cifras[20];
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

// One pass on the line already in LineaCompleta. `duena`, when given, is the string that holds
// the line.
void Pasar(EstadoParser& e, std::string* duena) {
    e.huellaLeida = false;
    if (e.avisos != nullptr) e.avisos->Ver(e.LineaCompleta);
    for (ReglaLinea regla : kReglas) regla(e);
    // Nothing reads the line after the rules, and a line of megabytes would otherwise still be held
    // beside its record. Real lines are short, so this changes nothing at 2 MB; on the hostile
    // case of rows of 1 to 5 MB (tests/hostile, long_rows) the peak is 22.7 MiB with it and
    // 28.4 MiB without, 2.5 against 3.15 times the input, where that suite allows 3.
    if (duena != nullptr && duena->size() > kLineaEnorme) {
        e.LineaCompleta = {};
        std::string().swap(*duena);
    }
    if (DebeEmitir(e)) Emitir(e);
    ++e.NUM_SEC_I;
}

struct CierreArchivo {
    void operator()(std::FILE* archivo) const { std::fclose(archivo); }
};

// The line loop over the input file: the records it emits, or nothing when the file cannot be
// opened or a read fails, a directory included. The parser state, with the buffers of the longest
// line, is gone when it returns.
std::optional<ListaRegistros> LeerEntrada() {
    std::unique_ptr<std::FILE, CierreArchivo> archivo(std::fopen(kArchivoEntrada, "rb"));
    if (!archivo) return std::nullopt;
    EstadoParser estado;
    // The list is sized for the document at once: grown by doubling, it would for a moment hold
    // its texts twice while it copies them to a larger buffer. Room reserved and never written
    // takes no memory. Measured on 100 MB generated documents, the peak is 1.34 and 1.41 times the
    // input with this (guideline and outcome-heavy mix), 1.70 and 1.57 times without it.
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(kArchivoEntrada, error);
    if (!error) estado.ListaCSV.Reservar(static_cast<std::size_t>(bytes));
    ObservadorAvisos avisos;
    estado.avisos = &avisos;
    std::unique_ptr<char[]> tramo(new char[kTramoLectura]);
    DivisorLineas divisor(estado);
    for (;;) {
        const std::size_t leidos = std::fread(tramo.get(), 1, kTramoLectura, archivo.get());
        divisor.Agregar(std::string_view(tramo.get(), leidos));
        if (leidos < kTramoLectura) break;
    }
    if (std::ferror(archivo.get())) return std::nullopt;
    divisor.Terminar();
    // Said once the whole document has been read, before the table is written.
    MostrarAvisos(avisos.Avisos(!estado.ListaCSV.empty()));
    return std::move(estado.ListaCSV);
}

int Fallar(std::string_view mensaje) {
    std::fwrite(mensaje.data(), 1, mensaje.size(), stdout);
    std::fflush(stdout);
    return 1;
}

}  // namespace

void DivisorLineas::Agregar(std::string_view trozo) {
    for (std::size_t fin; (fin = trozo.find('\n')) != std::string_view::npos;) {
        std::string_view linea = trozo.substr(0, fin);
        trozo.remove_prefix(fin + 1);
        if (resto_.empty()) {
            if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
            ProcesarLinea(estado_, linea);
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
    estado_.LineaCompleta = resto_;
    Pasar(estado_, &resto_);
    resto_.clear();
}

void ProcesarLinea(EstadoParser& e, std::string_view linea) {
    e.LineaCompleta = linea;
    Pasar(e, nullptr);
}

ListaRegistros LeerDocumento(std::string_view documento) {
    EstadoParser estado;
    DivisorLineas divisor(estado);
    divisor.Agregar(documento);
    divisor.Terminar();
    return std::move(estado.ListaCSV);
}

ListaRegistros Convertir(std::string_view documento) {
    ListaRegistros lista = LeerDocumento(documento);
    RedistribuirResultados(lista);
    return lista;
}

bool FaseCumplida(const std::function<bool()>& fase) {
    try {
        return fase();
    } catch (...) {
        return false;
    }
}

int EjecutarConversion() {
    // Nothing is written before the whole input has been read, so a failed read leaves an
    // existing table as it was. Running out of memory is such a failure too: a document too
    // large for this machine ends with the message of its phase, never with an abort.
    std::optional<ListaRegistros> ListaCSV;
    const bool leida = FaseCumplida([&ListaCSV] {
        ListaCSV = LeerEntrada();
        if (ListaCSV) RedistribuirResultados(*ListaCSV);
        return ListaCSV.has_value();
    });
    if (!leida) return Fallar(kErrorEntrada);
    const bool escrita = FaseCumplida([&ListaCSV] { return ListaCSVtoTXT(*ListaCSV); });
    return escrita ? 0 : Fallar(kErrorSalida);
}

}  // namespace ovrgen
