#include "lista_registros.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>

namespace ovrgen {

K_Area VistaArea::Copia() const {
    return K_Area{std::string(STR_KA),     std::string(STR_KU),         std::string(NUM_SEC),
                  std::string(COD_T),      std::string(COD_LEVEL),      std::string(NUM_TIER_1),
                  std::string(NUM_TIER_2), std::string(STR_DESCRIPTION)};
}

namespace {

constexpr std::size_t kMaximo = std::numeric_limits<std::uint32_t>::max();

std::uint32_t Largo(std::size_t largo) {
    if (largo > kMaximo) throw std::length_error("record list over 4 GiB");
    return static_cast<std::uint32_t>(largo);
}

}  // namespace

// Where texts of `tamano` bytes appended next will start.
std::uint32_t ListaRegistros::Siguiente(std::size_t tamano) const {
    if (tamano > kMaximo - textos_.size()) throw std::length_error("record list over 4 GiB");
    return static_cast<std::uint32_t>(textos_.size());
}

void ListaRegistros::Agregar(std::string_view texto) {
    textos_.insert(textos_.end(), texto.begin(), texto.end());
}

bool ListaRegistros::ApuntaDentro(std::string_view texto) const {
    if (texto.empty() || textos_.capacity() == 0) return false;
    // std::less orders any two pointers, also of unrelated arrays.
    const std::less<const char*> antes;
    const char* const inicio = textos_.data();
    return antes(texto.data(), inicio + textos_.capacity()) &&
           antes(inicio, texto.data() + texto.size());
}

bool ListaRegistros::MismaUnidad(const Registro& anterior, const VistaArea& r) const {
    const std::string_view unidad(textos_.data() + anterior.unidad,
                                  std::size_t{anterior.largoKA} + anterior.largoKU);
    return r.STR_KA.size() == anterior.largoKA && r.STR_KU.size() == anterior.largoKU &&
           unidad.substr(0, anterior.largoKA) == r.STR_KA &&
           unidad.substr(anterior.largoKA) == r.STR_KU;
}

// Room for `mas` more elements, grown by doubling as push_back would grow it. Made before anything
// is stored, so that running out of memory leaves the list as it was.
template <typename T>
void HacerSitio(std::vector<T>& v, std::size_t mas) {
    if (v.capacity() - v.size() >= mas) return;
    v.reserve(std::max(v.size() + mas, 2 * v.capacity()));
}

void ListaRegistros::push_back(const VistaArea& r) {
    assert(!ApuntaDentro(r.STR_DESCRIPTION) && !ApuntaDentro(r.STR_KU));
    // Everything is measured, and the room made, before anything is stored: a record too large
    // (std::length_error) or memory running out (std::bad_alloc) leaves the list as it was.
    Registro nuevo{};
    const std::string_view propios[kCamposPropios] = {
        r.NUM_SEC, r.COD_T, r.COD_LEVEL, r.NUM_TIER_1, r.NUM_TIER_2, r.STR_DESCRIPTION};
    std::size_t tamano = 0;
    for (std::size_t k = 0; k < kCamposPropios; ++k) {
        nuevo.largos[k] = Largo(propios[k].size());
        tamano += propios[k].size();
    }
    const bool mismaUnidad = !registros_.empty() && MismaUnidad(registros_.back(), r);
    std::size_t todo = tamano;
    if (mismaUnidad) {
        nuevo.unidad = registros_.back().unidad;
        nuevo.largoKA = registros_.back().largoKA;
        nuevo.largoKU = registros_.back().largoKU;
    } else {
        nuevo.largoKA = Largo(r.STR_KA.size());
        nuevo.largoKU = Largo(r.STR_KU.size());
        todo += std::size_t{nuevo.largoKA} + nuevo.largoKU;
        nuevo.unidad = Siguiente(todo);
    }
    nuevo.inicio = static_cast<std::uint32_t>(Siguiente(todo) + (todo - tamano));
    HacerSitio(textos_, todo);
    HacerSitio(registros_, 1);
    // From here on nothing allocates, so nothing throws.
    if (!mismaUnidad) {
        Agregar(r.STR_KA);
        Agregar(r.STR_KU);
    }
    for (const std::string_view campo : propios) Agregar(campo);
    registros_.push_back(nuevo);
}

void ListaRegistros::push_back(const K_Area& r) {
    push_back(VistaArea{r.STR_KA, r.STR_KU, r.NUM_SEC, r.COD_T, r.COD_LEVEL, r.NUM_TIER_1,
                        r.NUM_TIER_2, r.STR_DESCRIPTION});
}

VistaArea ListaRegistros::operator[](std::size_t k) const {
    assert(k < registros_.size());
    const Registro& r = registros_[k];
    const char* const textos = textos_.data();
    VistaArea v;
    v.STR_KA = {textos + r.unidad, r.largoKA};
    v.STR_KU = {textos + r.unidad + r.largoKA, r.largoKU};
    std::string_view* const propios[kCamposPropios] = {
        &v.NUM_SEC, &v.COD_T, &v.COD_LEVEL, &v.NUM_TIER_1, &v.NUM_TIER_2, &v.STR_DESCRIPTION};
    std::size_t inicio = r.inicio;
    for (std::size_t c = 0; c < kCamposPropios; ++c) {
        *propios[c] = {textos + inicio, r.largos[c]};
        inicio += r.largos[c];
    }
    return v;
}

std::string_view ListaRegistros::DescripcionFinal() const {
    assert(!registros_.empty());
    const Registro& r = registros_.back();
    const std::uint32_t largo = r.largos[kCamposPropios - 1];
    return {textos_.data() + textos_.size() - largo, largo};
}

// The texts of the records are cut from the document's lines, so they usually take less room than
// the document; generated documents give a record for every 70 to 80 bytes. A list that outgrows
// the room still grows as usual. The room is only a saving: where the address space cannot hold
// it (a limit set by the user, a document larger than the list may ever be), the list grows as
// usual instead of failing the read.
void ListaRegistros::Reservar(std::size_t bytes) {
    try {
        textos_.reserve(std::min(bytes, kMaximo));
        registros_.reserve(std::min(bytes, kMaximo) / 64);
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace ovrgen
