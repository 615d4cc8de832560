// Fuzz target: any bytes, taken as the input document, must convert without a crash or a
// sanitizer report, and the result must keep the promises that every caller of ovrgen relies on:
//
//   - the table is valid CSV (RFC 4180): the header line first and exactly as the program writes
//     it, then one record per row, each of ten columns, every record ending in CR LF, quoted fields
//     with their inner quotes doubled, no quote inside a bare field, no CR or LF outside quotes;
//   - reading the table back gives the rows' own field values, column by column;
//   - the line loop never emits two rows with the same description one after the other;
//   - the whole conversion starts with exactly the line loop's rows, and what follows them is what
//     the reference redistribution (tests/referencia), the double loop over copied lists as the
//     rule reads, appends;
//   - the comparison of the document with itself finds no change; with its first rows alone as
//     the earlier draft, every change names some kind and rows of the side it has, each row is in
//     at most one change, and the change table is valid CSV of fourteen columns a record.
//
// A broken promise ends the run with abort(), so libFuzzer keeps the input.
//
// Built with clang and -fsanitize=fuzzer it is the libFuzzer target. Built with
// OVRGEN_FUZZ_REPLAY defined (any compiler) it is a plain program that runs the same checks on
// the files named on its command line, for replaying a corpus or a crash without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "K_Area.h"
#include "cambios_csv.h"
#include "comparacion.h"
#include "conversion_de_prueba.h"
#include "csv.h"
#include "promesas.h"
#include "referencia.h"
#include "registros.h"
#include "reproduccion.h"

namespace {

// Larger inputs teach the fuzzer nothing new and only slow it down.
constexpr std::size_t kMaxEntrada = 64 * 1024;

// The redistribution's output grows with the square of the "PL" outcomes, and the reference
// copies what is left of its selection once per selected row. Above either bound the input is
// still converted, but the comparison with the reference and the whole-table checks are skipped
// to keep each run short: the rows that the conversion appended (a count that errs low is still
// caught), and the (T, O) pairs that the reference walks (a million take about two seconds under
// the sanitizers).
constexpr std::size_t kMaxAgregadas = 200000;
constexpr std::size_t kMaxPares = 1000000;

// The pairs (T, O) with O at or after T among `n` selected rows.
std::size_t Pares(std::size_t n) { return n * (n + 1) / 2; }

// A strict RFC 4180 reader. Returns false when `texto` is not a sequence of records that each end
// in CR LF; otherwise fills `registros` with the unquoted field values.
bool LeerCSV(std::string_view texto, std::vector<std::vector<std::string>>& registros) {
    std::size_t p = 0;
    const std::size_t n = texto.size();
    while (p < n) {
        std::vector<std::string> campos;
        for (;;) {
            std::string campo;
            if (p < n && texto[p] == '"') {
                // Quoted: anything up to a quote that is not doubled.
                for (++p;; ++p) {
                    if (p >= n) return false;  // unterminated quote
                    if (texto[p] != '"') {
                        campo.push_back(texto[p]);
                        continue;
                    }
                    if (p + 1 < n && texto[p + 1] == '"') {
                        campo.push_back('"');
                        ++p;
                        continue;
                    }
                    ++p;
                    break;
                }
            } else {
                for (; p < n && texto[p] != ',' && texto[p] != '\r' && texto[p] != '\n'; ++p) {
                    if (texto[p] == '"') return false;  // a quote inside a bare field
                    campo.push_back(texto[p]);
                }
            }
            campos.push_back(std::move(campo));
            if (p < n && texto[p] == ',') {
                ++p;
                continue;
            }
            // The field must end the record: CR LF and nothing else.
            if (p + 1 < n && texto[p] == '\r' && texto[p + 1] == '\n') {
                p += 2;
                break;
            }
            return false;  // a bare CR or LF, text after a closing quote, or no final CR LF
        }
        registros.push_back(std::move(campos));
    }
    return true;
}

std::vector<std::string> Columnas(const ovrgen::K_Area& r) {
    return {"0",  r.STR_KA,    r.STR_KU,     r.NUM_SEC,    r.COD_T,
            "en", r.COD_LEVEL, r.NUM_TIER_1, r.NUM_TIER_2, r.STR_DESCRIPTION};
}

void RevisarTabla(const ovrgen::ListaRegistros& lista, const std::vector<ovrgen::K_Area>& filas) {
    const std::string tabla = ovrgen::TextoCSV(lista);
    std::vector<std::vector<std::string>> registros;
    Exigir(LeerCSV(tabla, registros), "the table is valid CSV");
    Exigir(!registros.empty(), "the table has a header line");
    std::string encabezado;
    for (const std::string& campo : registros[0]) {
        if (!encabezado.empty()) encabezado.push_back(',');
        encabezado += campo;
    }
    Exigir(registros[0].size() == 10 && encabezado == ovrgen::kEncabezadoCSV,
           "the header line comes first, exactly as written");
    Exigir(tabla.compare(0, ovrgen::kEncabezadoCSV.size() + 2,
                         std::string(ovrgen::kEncabezadoCSV) + "\r\n") == 0,
           "the file starts with the header bytes");
    Exigir(registros.size() == filas.size() + 1, "one record per row");
    for (std::size_t k = 0; k < filas.size(); ++k) {
        Exigir(registros[k + 1].size() == 10, "every record has ten columns");
        Exigir(registros[k + 1] == Columnas(filas[k]), "a record reads back as its row");
    }
}

void RevisarComparacion(const ovrgen::ListaRegistros& lista) {
    using ovrgen::kSinFila;
    Exigir(ovrgen::Comparar(lista, lista.size(), lista, lista.size()).cambios.empty(),
           "a document compared with itself has no change");
    const std::size_t mitad = lista.size() / 2;
    const ovrgen::Comparacion c = ovrgen::Comparar(lista, mitad, lista, lista.size());
    std::vector<bool> viejas(mitad, false), nuevas(lista.size(), false);
    const auto una = [](std::vector<bool>& vistas, std::size_t fila) {
        if (fila == kSinFila) return;
        Exigir(fila < vistas.size() && !vistas[fila], "each row is in one change at most");
        vistas[fila] = true;
    };
    for (const ovrgen::Cambio& cambio : c.cambios) {
        Exigir(cambio.tipos != 0, "a change names its kind");
        Exigir(cambio.anterior != kSinFila || cambio.nuevo != kSinFila, "a change has a row");
        Exigir(!(cambio.tipos & ovrgen::kAgregado) || cambio.anterior == kSinFila,
               "an element added has no earlier row");
        Exigir(!(cambio.tipos & ovrgen::kQuitado) || cambio.nuevo == kSinFila,
               "an element removed has no new row");
        una(viejas, cambio.anterior);
        una(nuevas, cambio.nuevo);
    }
    std::string tabla;
    ovrgen::EscribirCambios(c, lista, lista, [&tabla](std::string_view tramo) {
        tabla += tramo;
        return true;
    });
    std::vector<std::vector<std::string>> registros;
    Exigir(LeerCSV(tabla, registros), "the change table is valid CSV");
    Exigir(registros.size() == c.cambios.size() + 1, "one record per change");
    for (const auto& registro : registros)
        Exigir(registro.size() == std::size(ovrgen::kColumnasCambios),
               "every record of the change table has fourteen columns");
}

void Revisar(std::string_view documento) {
    const ovrgen::ListaRegistros leidas = ovrgen::LeerDocumento(documento);
    const std::vector<ovrgen::K_Area> filas = ovrgen::Registros(leidas);
    Exigir(leidas.size() == filas.size(), "the list counts its rows");
    for (std::size_t k = 1; k < filas.size(); ++k)
        Exigir(filas[k].STR_DESCRIPTION != filas[k - 1].STR_DESCRIPTION,
               "the line loop never repeats a description twice in a row");

    RevisarComparacion(leidas);
    const ovrgen::ListaRegistros todas = ovrgen::Convertir(documento);
    if (todas.size() > filas.size() + kMaxAgregadas) return;
    const referencia::Lista leidasReferencia(filas.begin(), filas.end());
    if (Pares(referencia::BuscarCopiar(leidasReferencia).size()) > kMaxPares) return;
    const referencia::Lista esperadas = referencia::RedistribuirResultados(leidasReferencia);
    const std::vector<ovrgen::K_Area> obtenidas = ovrgen::Registros(todas);
    Exigir(obtenidas.size() == esperadas.size(),
           "the conversion appends one row per (T, O) pair of the redistribution");
    for (std::size_t k = 0; k < filas.size(); ++k)
        Exigir(obtenidas[k] == filas[k], "the conversion starts with the line loop's rows");
    for (std::size_t k = filas.size(); k < esperadas.size(); ++k)
        Exigir(obtenidas[k] == esperadas[k], "the appended rows are the reference's, in order");
    RevisarTabla(todas, obtenidas);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    if (tamano > kMaxEntrada) return 0;
    Revisar(std::string_view(reinterpret_cast<const char*>(datos), tamano));
    return 0;
}

#ifdef OVRGEN_FUZZ_REPLAY
int main(int argc, char** argv) { return ReproducirArchivos(argc, argv, "every promise kept"); }
#endif
