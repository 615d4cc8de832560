// What changed between two drafts of a guideline: the tables of both, their units, topics and
// outcomes paired, and each element that differs told with every change it underwent. The program
// (--compare) and the page both compare through Comparar and write what it finds through
// cambios_csv.h and resumen_cambios.h.
//
// How the pairing goes, in this order:
//  1. Rows are taken by unit: a unit is a run of rows with one STR_KA and STR_KU; its first row
//     "k" is the unit's own row (its hours, its name), the other rows are its elements. The copies
//     of the "PL" outcomes are left out: only the rows each document gives itself count.
//  2. Units pair by area and name; a name that stands in a document several times (a document of
//     several volumes) pairs its first occurrence with the other's first, and so on.
//  3. A unit left over in OLD pairs with a unit left over in NEW of the same area when most of
//  their
//     elements are the same (ElementosEnComun: more than half of the larger's): it was renamed.
//  4. Within each pair of units, elements of one kind (COD_T, and a sub-item apart from a topic)
//     whose cleaned descriptions are equal (Limpia: case, blanks and punctuation aside) pair in
//     order.
//  5. An element left over in OLD whose cleaned description stands left over in another unit of
//     NEW has moved there. This comes before the similarity: the same words elsewhere say more
//     than like words in the same unit.
//  6. The rest of each pair of units pair one to one by similarity (Reformulado), best first, each
//     against the kVentana elements left over on the other side nearest its place.
// Elements of units added or removed are not paired: they go with their unit.
// NUM_SEC decides nothing: every line number shifts when a line is added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lista_registros.h"

namespace ovrgen {

// The kinds of change, as bits of Cambio::tipos; the change table names them, joined by "+", in
// the order of kNombresCambio.
enum TipoCambio : unsigned {
    kAgregado = 1u << 0,
    kQuitado = 1u << 1,
    kReformulado = 1u << 2,
    kNivel = 1u << 3,
    kHoras = 1u << 4,
    kRenombrado = 1u << 5,
    kMovido = 1u << 6,
};
inline constexpr std::string_view kNombresCambio[] = {"added", "removed", "reworded", "level",
                                                      "hours", "renamed", "moved"};

// "added+level" and the like: the names of the bits of `tipos`, in kNombresCambio's order.
std::string NombreCambio(unsigned tipos);

// The row in a list that a change has none of: an element added has no row in OLD.
inline constexpr std::size_t kSinFila = static_cast<std::size_t>(-1);

// One changed element, or one changed unit: its rows in OLD and NEW (kSinFila for none). A unit's
// change is told on its row "k": added, removed, renamed, hours; its elements are not repeated
// when it is added or removed, nor marked "hours" for the unit's own change of hours.
struct Cambio {
    unsigned tipos = 0;
    std::size_t anterior = kSinFila;
    std::size_t nuevo = kSinFila;
    // For an element removed from a unit that NEW still has: a row of that unit in NEW, whose
    // area and name the change is told under. kSinFila otherwise.
    std::size_t unidadNueva = kSinFila;
};

struct Comparacion {
    // In NEW's order: each unit's row when it changed, then its elements' in NEW's order, then
    // those removed from it in OLD's order; a unit removed stands after the unit that followed its
    // predecessor.
    std::vector<Cambio> cambios;
};

// The cleaned description by which elements match: ASCII letters in small case and digits, and
// every byte from 0x80 (Windows-1252 letters) as it is; blanks and punctuation dropped.
// Example: Limpia("Explain  the Stack, briefly.") == "explainthestackbriefly".
std::string Limpia(std::string_view descripcion);

// The similarity of two descriptions: Dice's coefficient of their words (runs of what Limpia
// keeps, compared as Limpia gives them), as the fraction comun / total where comun is twice the
// words they share (as multisets) and total the words of both.
struct Similitud {
    std::size_t comun = 0;
    std::size_t total = 0;
};
Similitud SimilitudDe(std::string_view a, std::string_view b);

// Two descriptions are one element reworded when their similarity is at least 3/5: one word
// changed in a sentence of five keeps 4/5 of it, two unrelated outcomes of one form ("Explain the
// X of Y") fall below.
inline constexpr std::size_t kUmbralNumerador = 3;
inline constexpr std::size_t kUmbralDenominador = 5;
bool Reformulado(const Similitud& s);

// Each element left over is compared by similarity with the kVentana left over on the other side
// nearest its place in its unit, and no more: a unit of thousands of changed outcomes then costs
// kVentana comparisons an element, not one per pair. An element reworded and also moved further
// than that within its unit is told removed and added.
inline constexpr std::size_t kVentana = 48;

// The comparison of OLD's first `filasAnterior` rows with NEW's first `filasNuevo` rows (the rows
// each document gives itself, Conversion::FilasPropias).
Comparacion Comparar(const ListaRegistros& anterior, std::size_t filasAnterior,
                     const ListaRegistros& nuevo, std::size_t filasNuevo);

}  // namespace ovrgen
