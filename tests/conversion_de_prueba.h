// The conversion in memory as the tests, the fuzz targets and the benchmarks call it, beside the
// program's one entry point (conversion.h): a document held in a string through the line loop and
// the redistribution, the three phases of a Conversion in one call, the table as one text, and
// the whole of a file read into a string. Each is a few lines over the library, so that the checks
// read short and the product carries no function that only they call.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "avisos.h"
#include "conversion.h"
#include "lista_registros.h"

namespace ovrgen {

// LeerArchivo: the whole file at `ruta` (relative to the working folder, or absolute), byte for
// byte. Throws std::runtime_error when it cannot be opened or read, which fails the test at hand.
std::string LeerArchivo(const std::string& ruta);

// LeerDelProyecto: a file of the source tree, named from its top folder: a fixture or the sample.
// Example: LeerDelProyecto("sample/vx4417-strawman.txt").
std::string LeerDelProyecto(const std::string& relativo);

// RutaDelProyecto: the path of a file or folder of the source tree, named from its top folder.
// Example: RutaDelProyecto("tests/e2e/fake_pdftotext/text").
std::string RutaDelProyecto(const std::string& relativo);

// LeerDocumento: the records that the line loop gives for `documento`.
ListaRegistros LeerDocumento(std::string_view documento);

// RedistribuirResultados: the copies of the "PL" outcomes appended to `lista`, as
// Conversion::Redistribuir appends them (redistribucion.h).
void RedistribuirResultados(ListaRegistros& lista);

// Convertir: the records of the whole table for `documento`: the line loop, then the
// redistribution.
ListaRegistros Convertir(std::string_view documento);

// TextoCSV: the table of `lista` as one text, as EscribirCSV hands it over.
std::string TextoCSV(const ListaRegistros& lista);

// AgregarFilaCSV: appends the row of `registro` to `salida`, as EscribirCSV writes it, CR LF
// included.
void AgregarFilaCSV(const VistaArea& registro, std::string& salida);

// LeerYRedistribuir: `documento` through `conversion` up to its export: Agregar in pieces of
// `trozo` bytes (0: in one piece), TerminarLectura, Redistribuir.
void LeerYRedistribuir(Conversion& conversion, std::string_view documento, std::size_t trozo = 0);

// TablaExportada: the table's bytes as Exportar hands them over. Throws std::logic_error when
// Exportar reports a refusal, which a sink that takes every piece must never see.
std::string TablaExportada(const Conversion& conversion);

// What a conversion in memory gives: the table's bytes, the findings about the document, and the
// counts of its own rows and of the copies.
struct SalidaConversion {
    std::string tabla;
    Avisos avisos;
    std::size_t filasPropias = 0;
    std::size_t copias = 0;
};

// Convertida: the three phases on `documento`, handed over in pieces of `trozo` bytes (0: in one
// piece), and what they give.
SalidaConversion Convertida(std::string_view documento, std::size_t trozo = 0);

}  // namespace ovrgen
