#include "K_Area.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace ovrgen {

namespace {

// Blocks of the record list start small, for the many short lists of tests and fuzzing, and
// double with each new block up to the size of the rest. A record too large for the next block
// gets a block of exactly its size.
constexpr std::size_t kBloqueInicial = std::size_t{16} << 10;

std::size_t TamanoDeBloqueNormal(std::size_t bloques) {
    constexpr std::size_t kDuplicaciones = 9;  // 16 KB doubled 9 times is 8 MB
    return kBloqueInicial << std::min(bloques, kDuplicaciones);
}

// A large document fills many blocks, and faulting them in a small page at a time costs more than
// writing them. On Linux the blocks of the normal sizes ask for large pages; those of 2 MB and
// more start on a large-page boundary (AsignadorBloque), so all of them qualify. A block made to
// the size of one huge record keeps small pages: a large page at its end, only partly written,
// would still take its whole room.
void PedirPaginasGrandes(Bloque& bloque) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kPagina = std::uintptr_t{2} << 20;
    const auto inicio = reinterpret_cast<std::uintptr_t>(bloque.data());
    const std::uintptr_t desde = (inicio + kPagina - 1) / kPagina * kPagina;
    const std::uintptr_t hasta = (inicio + bloque.capacity()) / kPagina * kPagina;
    if (desde < hasta) madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
#else
    (void)bloque;
#endif
}

// Output is handed to the file system in pieces of about this size.
constexpr std::size_t kTramoEscritura = std::size_t{256} << 10;

// Copies `texto` to `p`, which has room for it; returns the end of the copy.
char* Poner(char* p, std::string_view texto) {
    if (texto.empty()) return p;  // an empty view may have no data to copy from
    std::memcpy(p, texto.data(), texto.size());
    return p + texto.size();
}

// Field lengths are stored as base-128 varints: one byte for lengths below 128, which is nearly
// every field, and never a limit on how long a field may be.
char* PonerLargo(char* p, std::size_t largo) {
    for (; largo >= 0x80; largo >>= 7) *p++ = static_cast<char>((largo & 0x7F) | 0x80);
    *p++ = static_cast<char>(largo);
    return p;
}

std::size_t LeerLargo(const Bloque& bloque, std::size_t& posicion) {
    std::size_t largo = 0;
    for (unsigned desplazamiento = 0;; desplazamiento += 7) {
        const auto byte = static_cast<unsigned char>(bloque[posicion++]);
        largo |= static_cast<std::size_t>(byte & 0x7F) << desplazamiento;
        if ((byte & 0x80) == 0) return largo;
    }
}

std::size_t BytesDeLargo(std::size_t largo) {
    std::size_t bytes = 1;
    for (; largo >= 0x80; largo >>= 7) ++bytes;
    return bytes;
}

// A record starts with one byte that says whether it repeats the area and unit of the record
// before it; then come the lengths and the bytes of its fields, the area and unit left out when
// they repeat. A unit's rows all carry its name, which would otherwise be a third of the list.
constexpr char kUnidadNueva = 0;
constexpr char kMismaUnidad = 1;
constexpr std::size_t kCampos = 8;
constexpr std::size_t kCamposSinUnidad = 2;  // STR_KA and STR_KU lead the fields

// Packs a record at the end of the last block, or of a new one.
template <typename Registro>
void Empaquetar(std::vector<Bloque>& bloques, const Registro& r, bool mismaUnidad) {
    const std::string_view todos[kCampos] = {r.STR_KA,     r.STR_KU,         r.NUM_SEC,
                                             r.COD_T,      r.COD_LEVEL,      r.NUM_TIER_1,
                                             r.NUM_TIER_2, r.STR_DESCRIPTION};
    const std::size_t primero = mismaUnidad ? kCamposSinUnidad : 0;
    std::size_t tamano = 1;
    for (std::size_t k = primero; k < kCampos; ++k)
        tamano += BytesDeLargo(todos[k].size()) + todos[k].size();
    if (bloques.empty() || bloques.back().capacity() - bloques.back().size() < tamano) {
        const std::size_t normal = TamanoDeBloqueNormal(bloques.size());
        bloques.emplace_back();
        bloques.back().reserve(std::max(normal, tamano));
        if (tamano <= normal) PedirPaginasGrandes(bloques.back());
    }
    Bloque& bloque = bloques.back();
    const std::size_t inicio = bloque.size();
    bloque.resize(inicio + tamano);  // within the reserved room: no reallocation
    char* p = bloque.data() + inicio;
    *p++ = mismaUnidad ? kMismaUnidad : kUnidadNueva;
    for (std::size_t k = primero; k < kCampos; ++k) p = PonerLargo(p, todos[k].size());
    for (std::size_t k = primero; k < kCampos; ++k) p = Poner(p, todos[k]);
}

// Reads the record that starts at `posicion` of `bloque` into `r`, whose area and unit stay as
// they are when the record repeats them; returns where the next record starts.
std::size_t Desempaquetar(const Bloque& bloque, std::size_t posicion, VistaArea& r) {
    std::string_view* todos[kCampos] = {&r.STR_KA,     &r.STR_KU,         &r.NUM_SEC,
                                        &r.COD_T,      &r.COD_LEVEL,      &r.NUM_TIER_1,
                                        &r.NUM_TIER_2, &r.STR_DESCRIPTION};
    const std::size_t primero = bloque[posicion++] == kMismaUnidad ? kCamposSinUnidad : 0;
    std::size_t largos[kCampos];
    for (std::size_t k = primero; k < kCampos; ++k) largos[k] = LeerLargo(bloque, posicion);
    for (std::size_t k = primero; k < kCampos; ++k) {
        *todos[k] = std::string_view(bloque.data() + posicion, largos[k]);
        posicion += largos[k];
    }
    return posicion;
}

// Writes `texto` in double quotes, each inner double quote doubled.
char* PonerEntreComillas(char* p, std::string_view texto) {
    *p++ = '"';
    for (std::size_t comillas; (comillas = texto.find('"')) != std::string_view::npos;) {
        p = Poner(p, texto.substr(0, comillas + 1));
        *p++ = '"';
        texto.remove_prefix(comillas + 1);
    }
    p = Poner(p, texto);
    *p++ = '"';
    return p;
}

// Quotes are rare in descriptions: jumping between them is cheaper than looking at every byte.
std::size_t TamanoEntreComillas(std::string_view texto) {
    std::size_t comillas = 0;
    for (std::size_t p = texto.find('"'); p != std::string_view::npos; p = texto.find('"', p + 1))
        ++comillas;
    return texto.size() + comillas + 2;
}

bool NecesitaComillas(std::string_view texto) {
    for (char c : texto)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

// A bare column stays bare unless its text would break the row apart.
char* PonerSinComillas(char* p, std::string_view texto) {
    return NecesitaComillas(texto) ? PonerEntreComillas(p, texto) : Poner(p, texto);
}

std::size_t TamanoSinComillas(std::string_view texto) {
    return NecesitaComillas(texto) ? TamanoEntreComillas(texto) : texto.size();
}

// The exact length of the row of `r`: the separators, ",en,", the line end, and the columns as
// the writers above put them.
std::size_t TamanoFila(const VistaArea& r) {
    constexpr std::size_t kFijos = 14;  // "0," ",en," "\r\n" and six single commas
    return kFijos + TamanoSinComillas(r.STR_KA) + TamanoEntreComillas(r.STR_KU) +
           TamanoSinComillas(r.NUM_SEC) + TamanoSinComillas(r.COD_T) +
           TamanoSinComillas(r.COD_LEVEL) + TamanoSinComillas(r.NUM_TIER_1) +
           TamanoSinComillas(r.NUM_TIER_2) + TamanoEntreComillas(r.STR_DESCRIPTION);
}

struct CierreArchivo {
    void operator()(std::FILE* archivo) const { std::fclose(archivo); }
};

bool Escribir(std::FILE* archivo, std::string_view datos) {
    return std::fwrite(datos.data(), 1, datos.size(), archivo) == datos.size();
}

}  // namespace

K_Area VistaArea::Copia() const {
    return K_Area{std::string(STR_KA),     std::string(STR_KU),         std::string(NUM_SEC),
                  std::string(COD_T),      std::string(COD_LEVEL),      std::string(NUM_TIER_1),
                  std::string(NUM_TIER_2), std::string(STR_DESCRIPTION)};
}

template <typename Registro>
void ListaRegistros::Agregar(const Registro& registro) {
    const bool mismaUnidad =
        cantidad_ > 0 && registro.STR_KA == unidadKA_ && registro.STR_KU == unidadKU_;
    Empaquetar(bloques_, registro, mismaUnidad);
    largoDescripcion_ = registro.STR_DESCRIPTION.size();
    if (!mismaUnidad) {
        unidadKA_.assign(registro.STR_KA);
        unidadKU_.assign(registro.STR_KU);
    }
    ++cantidad_;
}

void ListaRegistros::push_back(const K_Area& registro) { Agregar(registro); }

void ListaRegistros::push_back(const VistaArea& registro) { Agregar(registro); }

ListaRegistros::Iterador ListaRegistros::begin() const { return Iterador(&bloques_, 0); }

ListaRegistros::Iterador ListaRegistros::end() const {
    return Iterador(&bloques_, bloques_.size());
}

ListaRegistros::Iterador::Iterador(const std::vector<Bloque>* bloques, std::size_t bloque)
    : bloques_(bloques), bloque_(bloque) {
    Leer();
}

ListaRegistros::Iterador& ListaRegistros::Iterador::operator++() {
    posicion_ = siguiente_;
    if (posicion_ >= (*bloques_)[bloque_].size()) {
        ++bloque_;
        posicion_ = 0;
    }
    Leer();
    return *this;
}

void ListaRegistros::Iterador::Leer() {
    if (bloque_ < bloques_->size())
        siguiente_ = Desempaquetar((*bloques_)[bloque_], posicion_, actual_);
}

std::vector<K_Area> Registros(const ListaRegistros& lista) {
    std::vector<K_Area> registros;
    registros.reserve(lista.size());
    for (const VistaArea& vista : lista) registros.push_back(vista.Copia());
    return registros;
}

namespace {

// Room for any row with fields of `campos` bytes: each field quoted with every byte a doubled
// quote, and the 14 bytes of separators, ",en," and the line end.
std::size_t CotaDeFila(std::size_t campos) { return 2 * campos + 16 + 14; }

// Appends the row of `r` to `salida`, a std::string or a Bloque, written in place. The room made
// for it is the bound above, cut back afterwards; a row of many megabytes is measured exactly
// instead, so that it never takes twice its room.
template <typename Texto>
void AgregarFila(const VistaArea& r, Texto& salida) {
    constexpr std::size_t kFilaGrande = std::size_t{1} << 20;
    const std::size_t campos = r.STR_KA.size() + r.STR_KU.size() + r.NUM_SEC.size() +
                               r.COD_T.size() + r.COD_LEVEL.size() + r.NUM_TIER_1.size() +
                               r.NUM_TIER_2.size() + r.STR_DESCRIPTION.size();
    const std::size_t cota = CotaDeFila(campos);
    const std::size_t inicio = salida.size();
    salida.resize(inicio + (cota > kFilaGrande ? TamanoFila(r) : cota));
    char* p = salida.data() + inicio;
    p = Poner(p, "0,");
    p = PonerSinComillas(p, r.STR_KA);
    *p++ = ',';
    p = PonerEntreComillas(p, r.STR_KU);
    *p++ = ',';
    p = PonerSinComillas(p, r.NUM_SEC);
    *p++ = ',';
    p = PonerSinComillas(p, r.COD_T);
    p = Poner(p, ",en,");
    p = PonerSinComillas(p, r.COD_LEVEL);
    *p++ = ',';
    p = PonerSinComillas(p, r.NUM_TIER_1);
    *p++ = ',';
    p = PonerSinComillas(p, r.NUM_TIER_2);
    *p++ = ',';
    p = PonerEntreComillas(p, r.STR_DESCRIPTION);
    p = Poner(p, "\r\n");
    salida.resize(static_cast<std::size_t>(p - salida.data()));
}

}  // namespace

void AgregarFilaCSV(const VistaArea& r, std::string& salida) { AgregarFila(r, salida); }

std::string TextoCSV(const ListaRegistros& lista) {
    std::string salida(kEncabezadoCSV);
    salida.append("\r\n");
    for (const VistaArea& registro : lista) AgregarFila(registro, salida);
    return salida;
}

bool ListaCSVtoTXT(ListaRegistros ListaaExportar) {
    // Binary mode: the CR LF line ends are written as they are, so the file has the same bytes
    // on every platform.
    std::unique_ptr<std::FILE, CierreArchivo> myfile(std::fopen(kArchivoSalida, "wb"));
    if (!myfile) return false;
    Bloque salida;
    salida.reserve(kTramoEscritura + 4096);
    salida.insert(salida.end(), kEncabezadoCSV.begin(), kEncabezadoCSV.end());
    salida.insert(salida.end(), {'\r', '\n'});
    for (const VistaArea& registro : ListaaExportar) {
        AgregarFila(registro, salida);
        if (salida.size() < kTramoEscritura) continue;
        if (!Escribir(myfile.get(), {salida.data(), salida.size()})) return false;
        salida.clear();
        // A buffer that grew for a row of many megabytes is let go at once, so that it never
        // sits beside the buffer of the next such row.
        if (salida.capacity() > 2 * kTramoEscritura) {
            Bloque normal;
            normal.reserve(kTramoEscritura + 4096);
            salida.swap(normal);
        }
    }
    if (!Escribir(myfile.get(), {salida.data(), salida.size()})) return false;
    if (std::fflush(myfile.get()) != 0) return false;
    return std::fclose(myfile.release()) == 0;
}

}  // namespace ovrgen
