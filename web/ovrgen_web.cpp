// The page's door to the converter: C functions over the one conversion entry point
// (conversion.h) and the preparation (preparar.h), called by the worker script (worker.js). The
// worker hands the document over in pieces, gets the table back piece by piece through
// ovrgen_tomar_tramo, and reads the warnings as text. Everything the page shows comes from here;
// nothing is decided here.
//
// Every call that may run out of memory returns a status: 0 done, 1 out of the memory the page
// gives the converter (bad_alloc, length_error), 2 any other failure. After a status other than 0
// the worker drops the whole module.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "avisos.h"
#include "consejo.h"
#include "conversion.h"
#include "preparar.h"

namespace {

using ovrgen::Conversion;

// The worker writes each piece of the document here before ovrgen_agregar: as large as the
// pieces the worker reads, so that a piece is copied once into the module.
constexpr std::size_t kTramo = std::size_t{256} << 10;

std::unique_ptr<Conversion> conversion;
std::unique_ptr<char[]> tramo;
std::string documento;  // a whole document for the preparation, then the prepared one
std::string texto;      // the last text asked for: warnings, options or a note

enum Estado : int { kHecho = 0, kSinMemoria = 1, kFallo = 2 };

template <typename Paso>
int Intentar(Paso paso) {
    try {
        paso();
        return kHecho;
    } catch (const std::bad_alloc&) {
        return kSinMemoria;
    } catch (const std::length_error&) {
        return kSinMemoria;
    } catch (...) {
        return kFallo;
    }
}

std::string Unir(const std::vector<std::string>& lineas) {
    std::string unidas;
    for (const std::string& linea : lineas) {
        if (!unidas.empty()) unidas += '\n';
        unidas += linea;
    }
    return unidas;
}

}  // namespace

// The worker's receiver of a piece of the table (worker.js): copies the bytes out of the module.
EM_JS(void, ovrgen_tomar_tramo, (const char* datos, std::size_t bytes),
      { Module["tomarTramo"](HEAPU8.slice(datos, datos + bytes)); });

extern "C" {

// A new conversion of a document of `bytes` bytes; its piece buffer is ovrgen_tramo().
EMSCRIPTEN_KEEPALIVE int ovrgen_empezar(std::size_t bytes) {
    return Intentar([bytes] {
        conversion.reset();
        conversion.reset(new Conversion());
        conversion->Reservar(bytes);
        if (!tramo) tramo.reset(new char[kTramo]);
    });
}

EMSCRIPTEN_KEEPALIVE char* ovrgen_tramo() { return tramo.get(); }
EMSCRIPTEN_KEEPALIVE std::size_t ovrgen_tramo_bytes() { return kTramo; }

// The next `bytes` bytes of the document, written at ovrgen_tramo().
EMSCRIPTEN_KEEPALIVE int ovrgen_agregar(std::size_t bytes) {
    return Intentar([bytes] { conversion->Agregar(std::string_view(tramo.get(), bytes)); });
}

// The end of the document: the last line, then the redistribution.
EMSCRIPTEN_KEEPALIVE int ovrgen_terminar() {
    return Intentar([] {
        conversion->TerminarLectura();
        conversion->Redistribuir();
    });
}

// The table, piece by piece, to ovrgen_tomar_tramo.
EMSCRIPTEN_KEEPALIVE int ovrgen_exportar() {
    return Intentar([] {
        conversion->Exportar([](std::string_view trozo) {
            ovrgen_tomar_tramo(trozo.data(), trozo.size());
            return true;
        });
    });
}

EMSCRIPTEN_KEEPALIVE double ovrgen_filas() {
    return static_cast<double>(conversion->FilasPropias() + conversion->CopiasRedistribuidas());
}

// The warning lines, one a line, in ovrgen_texto(); then the advice to prepare (1 or 0) and the
// options it names, one a line, through ovrgen_aconsejar_preparar and ovrgen_opciones.
EMSCRIPTEN_KEEPALIVE int ovrgen_avisos() {
    return Intentar([] { texto = Unir(conversion->AvisosDelDocumento().lineas); });
}
EMSCRIPTEN_KEEPALIVE int ovrgen_aconsejar_preparar() {
    return conversion->AvisosDelDocumento().aconsejarPreparar ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int ovrgen_opciones() {
    return Intentar([] { texto = Unir(conversion->AvisosDelDocumento().opciones); });
}

// The conversion's memory given back.
EMSCRIPTEN_KEEPALIVE void ovrgen_soltar() { conversion.reset(); }

// Room for a whole document of `bytes` bytes to prepare; null when there is no such room.
EMSCRIPTEN_KEEPALIVE char* ovrgen_documento(std::size_t bytes) {
    if (Intentar([bytes] { documento.resize(bytes); }) != kHecho) return nullptr;
    return documento.data();
}

// Prepares the document at ovrgen_documento() as --prepare does, with the options named in
// `opciones` (one a line, as ovrgen_opciones gives them). The prepared document then stands at
// ovrgen_documento() with ovrgen_documento_bytes() bytes, and the note about characters written
// as "?" (or nothing) in ovrgen_texto().
EMSCRIPTEN_KEEPALIVE int ovrgen_preparar(const char* opciones) {
    return Intentar([opciones] {
        std::vector<std::string> nombres;
        for (std::string_view resto(opciones); !resto.empty();) {
            const std::size_t fin = std::min(resto.find('\n'), resto.size());
            nombres.emplace_back(resto.substr(0, fin));
            resto.remove_prefix(std::min(fin + 1, resto.size()));
        }
        // One round: what the document prepared with the named options still calls for too.
        const ovrgen::OpcionesPreparar elegidas =
            ovrgen::OpcionesDeNombres(ovrgen::OpcionesDeUnaVuelta(documento, nombres));
        ovrgen::DocumentoPreparado preparado = ovrgen::Preparar(documento, elegidas);
        documento = std::move(preparado.texto);
        texto = ovrgen::LineaSinEquivalente(preparado);
    });
}
EMSCRIPTEN_KEEPALIVE char* ovrgen_documento_datos() { return documento.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t ovrgen_documento_bytes() { return documento.size(); }
EMSCRIPTEN_KEEPALIVE void ovrgen_soltar_documento() { std::string().swap(documento); }

EMSCRIPTEN_KEEPALIVE const char* ovrgen_texto() { return texto.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t ovrgen_texto_bytes() { return texto.size(); }

}  // extern "C"
