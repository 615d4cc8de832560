// Conversion: a document turned into the table, in memory, in the three phases of every run: the
// line loop, the redistribution of the "PL" outcomes, the export. The program, the tests and the
// web page all convert through it; it touches no file.
//
// The document goes in by pieces and the table comes out by pieces, so a caller never has to hold
// the whole of either beside the record list. Each phase may throw std::bad_alloc (memory running
// out) or std::length_error (a record list over 4 GiB); the caller reports the failed phase, and
// the object is then only fit to be destroyed.
//
// Example:
//   Conversion conversion("doc.txt");
//   conversion.Agregar(piece1); conversion.Agregar(piece2);
//   conversion.TerminarLectura();
//   conversion.Redistribuir();
//   conversion.Exportar([&](std::string_view bytes) { return Write(bytes); });
//   for (const std::string& linea : AvisosDe(conversion).lineas) ...   (diagnostico.h)
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "avisos.h"
#include "bucle_lineas.h"
#include "clase_documento.h"
#include "csv.h"
#include "estado_parser.h"
#include "mensajes.h"

namespace ovrgen {

class Conversion {
public:
    // `nombreDocumento` is how the advice to prepare names the document.
    explicit Conversion(std::string nombreDocumento = kArchivoEntrada);
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    // Room for the records of a document of `bytes` bytes; only a saving, never needed.
    void Reservar(std::size_t bytes);
    // The line loop, on the next piece of the document (of any size, cut anywhere).
    void Agregar(std::string_view trozo);
    // The line loop's last pass, on what follows the last line feed. Call it once, after the last
    // piece.
    void TerminarLectura();
    // The redistribution: the copies of the "PL" outcomes, appended to the records. Call it once,
    // after TerminarLectura; it counts them first, so CopiasRedistribuidas is known even when
    // making them fails.
    void Redistribuir();
    // The copies of Redistribuir counted without making them, in its place, for a run that writes
    // no table (--summary): CopiasRedistribuidas and the warning about them read as after it.
    void ContarCopias();
    // The export: the table's bytes, header line first, handed to `sumidero` in pieces of about a
    // quarter megabyte; false as soon as `sumidero` refuses one. Its bytes are Windows-1252, as
    // the document's, or UTF-8 (csv.h).
    bool Exportar(const std::function<bool(std::string_view)>& sumidero,
                  Codificacion codificacion = Codificacion::Windows1252) const;

    // What the line loop's observer found and what the document is, once read (TerminarLectura);
    // diagnostico.h makes the warnings of them.
    const ObservadorAvisos& Observador() const { return observador_; }
    ClaseDocumento Clase() const { return clase_.Clase(); }
    const std::string& NombreDocumento() const { return nombre_; }
    std::size_t FilasPropias() const { return filasPropias_; }
    std::size_t CopiasRedistribuidas() const { return copias_; }
    // The records of the table: the document's own, then the copies. The summary and the page's
    // first rows read them.
    const ListaRegistros& Lista() const { return estado_.ListaCSV; }

private:
    std::string nombre_;
    EstadoParser estado_;
    ObservadorAvisos observador_;
    ExamenClase clase_;
    DivisorLineas divisor_;
    std::size_t filasPropias_ = 0;
    std::size_t copias_ = 0;
};

}  // namespace ovrgen
