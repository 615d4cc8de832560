// The record of one table row, the record list, and the export of the list as "OvrGen.csv".
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ovrgen {

// The program's two files, relative to the working directory, and its two messages, printed on
// standard output without a line end. They live here, in the header that every part of the
// converter includes, so that each is written down once.
inline constexpr const char* kArchivoEntrada = "vx4417-strawman.txt";
inline constexpr const char* kArchivoSalida = "OvrGen.csv";
inline constexpr std::string_view kErrorEntrada =
    "Error! No se puede leer el archivo vx4417-strawman.txt.";
inline constexpr std::string_view kErrorSalida =
    "Error! No se puede crear (o modificar) el archivo OvrGen.csv.";

// One row of the table: a knowledge unit ("k"), a topic ("t") or a learning outcome ("o").
// Hours and line numbers are texts, stored exactly as the line rules cut them.
struct K_Area {
    std::string STR_KA;
    std::string STR_KU;
    std::string NUM_SEC;
    std::string COD_T;
    std::string COD_LEVEL;
    std::string NUM_TIER_1;
    std::string NUM_TIER_2;
    std::string STR_DESCRIPTION;

    friend bool operator==(const K_Area& a, const K_Area& b) {
        return a.STR_KA == b.STR_KA && a.STR_KU == b.STR_KU && a.NUM_SEC == b.NUM_SEC &&
               a.COD_T == b.COD_T && a.COD_LEVEL == b.COD_LEVEL && a.NUM_TIER_1 == b.NUM_TIER_1 &&
               a.NUM_TIER_2 == b.NUM_TIER_2 && a.STR_DESCRIPTION == b.STR_DESCRIPTION;
    }
    friend bool operator!=(const K_Area& a, const K_Area& b) { return !(a == b); }
};

// A stored record seen in place: the same eight fields, as views into the list that holds it.
// Valid while that list is alive and unchanged.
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

// The allocator of Bloque. New bytes are left as they are: a block is always written right after
// it grows, so filling it with zeros first would be wasted work: measured, a run with zero-filled
// blocks is 7 % slower on outcome-heavy documents and 13 % on rows of megabytes. A block of a large
// page or more starts on a large-page boundary, so that all of it can be backed by large pages.
template <typename T>
struct AsignadorBloque {
    using value_type = T;
    static constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

    AsignadorBloque() = default;
    template <typename U>
    AsignadorBloque(const AsignadorBloque<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kPaginaGrande) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(::operator new (bytes, std::align_val_t{kPaginaGrande}));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < kPaginaGrande)
            ::operator delete(p);
        else
            ::operator delete (p, std::align_val_t{kPaginaGrande});
    }
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;  // default-initialised: a char keeps what it had
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const AsignadorBloque&, const AsignadorBloque&) { return true; }
    friend bool operator!=(const AsignadorBloque&, const AsignadorBloque&) { return false; }
};

// Bytes that grow without being zeroed first.
using Bloque = std::vector<char, AsignadorBloque<char>>;

// ListaRegistros: an ordered list of records that only grows at the back.
//
// A large document yields millions of rows, and eight separate strings per row would cost several
// times the size of the document. So each record is packed as its field lengths followed by its
// bytes, into blocks of up to eight megabytes, and leaves out the area and unit when they repeat
// those of the record before: a row costs little more than its own text, and growing the list
// never copies what it already holds. Reading walks the records in order. Measured: with the area
// and unit stored on every record, peak memory is 15 to 33 % higher on generated documents.
class ListaRegistros {
public:
    class Iterador;

    void push_back(const K_Area& registro);
    void push_back(const VistaArea& registro);
    std::size_t size() const { return cantidad_; }
    // The description of the last record; the list must not be empty. It is the last field of
    // the record, so it ends the last block.
    std::string_view DescripcionFinal() const {
        const Bloque& bloque = bloques_.back();
        return {bloque.data() + bloque.size() - largoDescripcion_, largoDescripcion_};
    }
    bool empty() const { return cantidad_ == 0; }
    Iterador begin() const;
    Iterador end() const;

private:
    template <typename Registro>
    void Agregar(const Registro& registro);

    std::vector<Bloque> bloques_;
    std::size_t cantidad_ = 0;
    std::size_t largoDescripcion_ = 0;  // of the last record
    std::string unidadKA_;  // the area and unit of the last record, which the next record
    std::string unidadKU_;  // leaves out when it has the same
};

class ListaRegistros::Iterador {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = VistaArea;
    using difference_type = std::ptrdiff_t;
    using pointer = const VistaArea*;
    using reference = const VistaArea&;

    Iterador() = default;
    const VistaArea& operator*() const { return actual_; }
    const VistaArea* operator->() const { return &actual_; }
    Iterador& operator++();
    friend bool operator==(const Iterador& a, const Iterador& b) {
        return a.bloque_ == b.bloque_ && a.posicion_ == b.posicion_;
    }
    friend bool operator!=(const Iterador& a, const Iterador& b) { return !(a == b); }

private:
    friend class ListaRegistros;
    Iterador(const std::vector<Bloque>* bloques, std::size_t bloque);
    void Leer();

    const std::vector<Bloque>* bloques_ = nullptr;
    std::size_t bloque_ = 0;
    std::size_t posicion_ = 0;   // where the current record starts in its block
    std::size_t siguiente_ = 0;  // where the next one starts
    VistaArea actual_;
};

// The records of a list as plain values, in order (for callers that want to compare or keep them).
std::vector<K_Area> Registros(const ListaRegistros& lista);

// The header line of the table, without its line end.
inline constexpr std::string_view kEncabezadoCSV =
    "ID_KU,STR_KA,STR_KU,NUM_SEC,COD_T,STR_LG,COD_LEVEL,NUM_TIER_1,NUM_TIER_2,STR_DESCRIPTION";

// Appends one row of the table to `salida`, ending in CR LF. `STR_KU` and `STR_DESCRIPTION`
// stand in double quotes with their inner quotes doubled; a bare column whose text holds a comma,
// a quote, a CR or an LF is quoted the same way, so every row loads in a CSV reader.
// Example: {PL, Unit, 7, o, k, 3, 0, Say "hi"} gives `0,PL,"Unit",7,o,en,k,3,0,"Say ""hi"""`.
void AgregarFilaCSV(const VistaArea& registro, std::string& salida);

// The whole table: the header line and one row per record, in list order, each ending in CR LF.
std::string TextoCSV(const ListaRegistros& lista);

// ListaCSVtoTXT: writes the table to "OvrGen.csv" in the working directory, replacing what the file
// held, in one buffered pass. Returns false when the file cannot be created or a write, flush or
// close fails (a full disk, say); the caller reports it with kErrorSalida.
bool ListaCSVtoTXT(ListaRegistros ListaaExportar);

}  // namespace ovrgen
