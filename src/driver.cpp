#include "driver.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "avisos.h"
#include "line_rules.h"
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
           trimVista(e.STR_DESCRIPTION) != e.DescripcionRenglonCSV();
}

// The record is the parser's texts, each without one leading blank.
void Emitir(EstadoParser& e) {
    char numero[20];
    e.NUM_SEC.assign(intTostringEn(e.NUM_SEC_I, numero));
    e.ListaCSV.push_back(VistaArea{trimVista(e.STR_KA), trimVista(e.STR_KU), trimVista(e.NUM_SEC),
                                   trimVista(e.COD_T), trimVista(e.COD_LEVEL),
                                   trimVista(e.NUM_TIER_1), trimVista(e.NUM_TIER_2),
                                   trimVista(e.STR_DESCRIPTION)});
    // The unit's Core-Tier2 hours show on its first row only, unless bandera2 keeps them.
    if (!e.bandera2) e.NUM_TIER_2 = "0";
    e.bandera2 = true;
}

// A line longer than this is let go as soon as the rules have read it.
constexpr std::size_t kLineaEnorme = std::size_t{1} << 20;

// One pass on the line already in LineaCompleta.
void Pasar(EstadoParser& e) {
    e.huellaLeida = false;
    if (e.avisos != nullptr) e.avisos->Ver(e.LineaCompleta);
    for (ReglaLinea regla : kReglas) regla(e);
    // Nothing reads the line after the rules. A line of many megabytes would otherwise still be
    // held when its record is stored, beside its description: three copies instead of two.
    if (e.LineaCompleta.size() > kLineaEnorme) std::string().swap(e.LineaCompleta);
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

// glibc raises the size from which it serves an allocation from a mapping of its own each time
// such a mapping is freed. The buffers of a huge line then come from the heap, and what is freed
// there stays with the process, so a few long lines would count several times towards its peak
// memory. A fixed threshold hands every buffer of a megabyte or more back as soon as it is freed.
// Measured on 87 MB of rows of 1 to 5 MB each: a peak of 100 MB with it, 163 MB without. It costs
// time on such rows (1.3 s against 0.9 s there), as each of their buffers is mapped afresh;
// documents of ordinary lines run the same either way.
void DevolverBuferesGrandes() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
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
    estado_.LineaCompleta.swap(resto_);
    Pasar(estado_);
    resto_.clear();
}

void ProcesarLinea(EstadoParser& e, std::string_view linea) {
    e.LineaCompleta.assign(linea);
    Pasar(e);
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

int EjecutarConversion() {
    DevolverBuferesGrandes();
    // Nothing is written before the whole input has been read, so a failed read leaves an
    // existing table as it was. Running out of memory is such a failure too: a document too
    // large for this machine ends with the message of its phase, never with an abort.
    std::optional<ListaRegistros> ListaCSV;
    try {
        ListaCSV = LeerEntrada();
        if (ListaCSV) RedistribuirResultados(*ListaCSV);
    } catch (const std::bad_alloc&) {
        ListaCSV.reset();
    }
    if (!ListaCSV) return Fallar(kErrorEntrada);
    bool escrita = false;
    try {
        escrita = ListaCSVtoTXT(std::move(*ListaCSV));
    } catch (const std::bad_alloc&) {
        escrita = false;
    }
    return escrita ? 0 : Fallar(kErrorSalida);
}

}  // namespace ovrgen
