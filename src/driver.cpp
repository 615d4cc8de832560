#include "driver.h"

#include <cstdio>
#include <memory>
#include <utility>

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
constexpr std::size_t kTramoLectura = std::size_t{1} << 20;

bool DebeEmitir(const EstadoParser& e) {
    return !e.STR_KA.empty() && !e.STR_KU.empty() && !e.COD_T.empty() && !e.COD_LEVEL.empty() &&
           !e.NUM_TIER_1.empty() && !e.NUM_TIER_2.empty() && e.bandera &&
           trimVista(e.STR_DESCRIPTION) != e.RenglonCSV.STR_DESCRIPTION;
}

// Most fields of a record repeat those of the record before; copying only what changed keeps the
// emission cheap.
void Poner(std::string& campo, std::string_view valor) {
    if (campo != valor) campo.assign(valor);
}

void Emitir(EstadoParser& e) {
    K_Area& r = e.RenglonCSV;
    Poner(r.STR_KA, trimVista(e.STR_KA));
    Poner(r.STR_KU, trimVista(e.STR_KU));
    Poner(r.NUM_SEC, trimVista(e.NUM_SEC));
    Poner(r.COD_T, trimVista(e.COD_T));
    Poner(r.COD_LEVEL, trimVista(e.COD_LEVEL));
    Poner(r.NUM_TIER_1, trimVista(e.NUM_TIER_1));
    Poner(r.NUM_TIER_2, trimVista(e.NUM_TIER_2));
    Poner(r.STR_DESCRIPTION, trimVista(e.STR_DESCRIPTION));
    e.ListaCSV.push_back(r);
    // The unit's Core-Tier2 hours show on its first row only, unless bandera2 keeps them.
    if (!e.bandera2) e.NUM_TIER_2 = "0";
    e.bandera2 = true;
}

struct CierreArchivo {
    void operator()(std::FILE* archivo) const { std::fclose(archivo); }
};

// The line loop over the input file. False when it cannot be opened or a read fails, a
// directory included.
bool LeerEntrada(EstadoParser& estado) {
    std::unique_ptr<std::FILE, CierreArchivo> archivo(std::fopen(kArchivoEntrada, "rb"));
    if (!archivo) return false;
    std::unique_ptr<char[]> tramo(new char[kTramoLectura]);
    DivisorLineas divisor(estado);
    for (;;) {
        const std::size_t leidos = std::fread(tramo.get(), 1, kTramoLectura, archivo.get());
        divisor.Agregar(std::string_view(tramo.get(), leidos));
        if (leidos < kTramoLectura) break;
    }
    if (std::ferror(archivo.get())) return false;
    divisor.Terminar();
    return true;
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
        if (!resto_.empty()) linea = resto_.append(linea);
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        ProcesarLinea(estado_, linea);
        resto_.clear();
        trozo.remove_prefix(fin + 1);
    }
    resto_.append(trozo);
}

void DivisorLineas::Terminar() {
    ProcesarLinea(estado_, resto_);
}

void ProcesarLinea(EstadoParser& e, std::string_view linea) {
    e.LineaCompleta.assign(linea);
    char numero[20];
    e.NUM_SEC.assign(intTostringEn(e.NUM_SEC_I, numero));
    for (ReglaLinea regla : kReglas) regla(e);
    if (DebeEmitir(e)) Emitir(e);
    ++e.NUM_SEC_I;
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
    EstadoParser estado;
    // Nothing is written before the whole input has been read, so a failed read leaves an
    // existing table as it was.
    if (!LeerEntrada(estado)) return Fallar(kErrorEntrada);
    RedistribuirResultados(estado.ListaCSV);
    if (!ListaCSVtoTXT(std::move(estado.ListaCSV))) return Fallar(kErrorSalida);
    return 0;
}

}  // namespace ovrgen
