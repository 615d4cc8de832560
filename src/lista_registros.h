// ListaRegistros: the records of the table, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "K_Area.h"

namespace ovrgen {

// A stored record seen in place: the eight fields of K_Area as views into the list that holds
// it, valid while that list lives and does not grow.
struct VistaArea {
    std::string_view STR_KA;
    std::string_view STR_KU;
    std::string_view NUM_SEC;
    std::string_view COD_T;
    std::string_view COD_LEVEL;
    std::string_view NUM_TIER_1;
    std::string_view NUM_TIER_2;
    std::string_view STR_DESCRIPTION;

    K_Area Copia() const;
};

// An ordered list of records that only grows at the back.
//
// A large document yields millions of rows, and eight strings of their own per row cost several
// times the document: a whole run on 100 MB generated documents peaks at 612 and 615 MiB, 6.4 times
// the input, with a vector of K_Area, against 126 and 133 MiB, 1.33 and 1.40 times, with this list
// (guideline and outcome-heavy mix), and on 2 MB documents one conversion with the vector took
// (before the advice's round was added) 137.2 against 109.2 million instructions on the guideline
// mix and 160.6 against 132.3 million on the outcome-heavy mix (callgrind), 26 % and 21 % more. So
// the list is an arena: the texts of every record are appended to one buffer, and a record is a
// fixed-size set of offsets and lengths into it. A record whose area and unit are those of the
// record before takes that record's offsets instead of a copy: a unit's name would otherwise be a
// third of the texts, and the peak 2.48 and 2.47 times the input.
//
// Offsets and lengths are 32-bit, which keeps a record at 40 bytes: with 64-bit ones the peak is
// 1.83 and 1.91 times the input. The texts of one list are limited to 4 GiB, and push_back
// throws std::length_error rather than store more (the run reports it like any other failure to
// read the document). Whatever push_back throws, std::bad_alloc included, the list is left as it
// was.
class ListaRegistros {
public:
    // Appends a copy of `registro`, whose views must not point into this list.
    void push_back(const VistaArea& registro);
    void push_back(const K_Area& registro);

    std::size_t size() const { return registros_.size(); }
    bool empty() const { return registros_.empty(); }

    // The record at `k`, which is less than size().
    VistaArea operator[](std::size_t k) const;

    // The description of the last record; the list must not be empty.
    std::string_view DescripcionFinal() const;

    // Makes room for the records of a document of `bytes` bytes, so that the list does not grow
    // by copying itself while it is filled (see Leer in ejecucion.cpp for the figures).
    void Reservar(std::size_t bytes);

private:
    static constexpr std::size_t kCamposPropios = 6;  // NUM_SEC to STR_DESCRIPTION

    struct Registro {
        std::uint32_t unidad;  // where STR_KA starts; STR_KU follows it
        std::uint32_t largoKA;
        std::uint32_t largoKU;
        std::uint32_t inicio;  // where NUM_SEC starts; the other five fields follow it in order
        std::uint32_t largos[kCamposPropios];
    };

    std::uint32_t Siguiente(std::size_t tamano) const;
    void Agregar(std::string_view texto);
    bool MismaUnidad(const Registro& anterior, const VistaArea& r) const;
    // Whether `texto` lies in this list's own buffer, which push_back may move (checked in debug
    // builds only).
    bool ApuntaDentro(std::string_view texto) const;

    std::vector<char> textos_;
    std::vector<Registro> registros_;
};

}  // namespace ovrgen
