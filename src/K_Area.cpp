#include "K_Area.h"

#include <cstdio>
#include <memory>

namespace ovrgen {

namespace {

// Blocks of the record list; a record larger than this gets a block of its own size.
constexpr std::size_t kBloque = std::size_t{1} << 20;

// Output is handed to the file system in pieces of about this size.
constexpr std::size_t kTramoEscritura = std::size_t{1} << 20;

// Field lengths are stored as base-128 varints: one byte for lengths below 128, which is nearly
// every field, and never a limit on how long a field may be.
void PonerLargo(std::string& bloque, std::size_t largo) {
    while (largo >= 0x80) {
        bloque.push_back(static_cast<char>((largo & 0x7F) | 0x80));
        largo >>= 7;
    }
    bloque.push_back(static_cast<char>(largo));
}

std::size_t LeerLargo(const std::string& bloque, std::size_t& posicion) {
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

template <typename Registro>
void Empaquetar(std::vector<std::string>& bloques, const Registro& r) {
    const std::string_view campos[] = {r.STR_KA,    r.STR_KU,     r.NUM_SEC,    r.COD_T,
                                       r.COD_LEVEL, r.NUM_TIER_1, r.NUM_TIER_2, r.STR_DESCRIPTION};
    std::size_t tamano = 0;
    for (std::string_view campo : campos) tamano += BytesDeLargo(campo.size()) + campo.size();
    if (bloques.empty() || bloques.back().capacity() - bloques.back().size() < tamano) {
        bloques.emplace_back();
        bloques.back().reserve(tamano > kBloque ? tamano : kBloque);
    }
    std::string& bloque = bloques.back();
    for (std::string_view campo : campos) PonerLargo(bloque, campo.size());
    for (std::string_view campo : campos) bloque.append(campo);
}

// Appends `texto` in double quotes, each inner double quote doubled.
void AgregarEntreComillas(std::string_view texto, std::string& salida) {
    salida.push_back('"');
    for (std::size_t inicio = 0;;) {
        const std::size_t comillas = texto.find('"', inicio);
        salida.append(texto.substr(inicio, comillas - inicio));
        if (comillas == std::string_view::npos) break;
        salida.append("\"\"");
        inicio = comillas + 1;
    }
    salida.push_back('"');
}

// A bare column stays bare unless its text would break the row apart.
void AgregarSinComillas(std::string_view texto, std::string& salida) {
    if (texto.find_first_of(",\"\r\n") == std::string_view::npos) {
        salida.append(texto);
        return;
    }
    AgregarEntreComillas(texto, salida);
}

struct CierreArchivo {
    void operator()(std::FILE* archivo) const { std::fclose(archivo); }
};

bool Escribir(std::FILE* archivo, std::string_view datos) {
    return std::fwrite(datos.data(), 1, datos.size(), archivo) == datos.size();
}

}  // namespace

K_Area VistaArea::Copia() const {
    return K_Area{std::string(STR_KA),     std::string(STR_KU),     std::string(NUM_SEC),
                  std::string(COD_T),      std::string(COD_LEVEL),  std::string(NUM_TIER_1),
                  std::string(NUM_TIER_2), std::string(STR_DESCRIPTION)};
}

void ListaRegistros::push_back(const K_Area& registro) {
    Empaquetar(bloques_, registro);
    ++cantidad_;
}

void ListaRegistros::push_back(const VistaArea& registro) {
    Empaquetar(bloques_, registro);
    ++cantidad_;
}

ListaRegistros::Iterador ListaRegistros::begin() const { return Iterador(&bloques_, 0); }

ListaRegistros::Iterador ListaRegistros::end() const { return Iterador(&bloques_, bloques_.size()); }

ListaRegistros::Iterador::Iterador(const std::vector<std::string>* bloques, std::size_t bloque)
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
    if (bloque_ >= bloques_->size()) return;
    const std::string& bloque = (*bloques_)[bloque_];
    std::size_t largos[8];
    std::size_t p = posicion_;
    for (std::size_t& largo : largos) largo = LeerLargo(bloque, p);
    std::string_view* campos[] = {&actual_.STR_KA,     &actual_.STR_KU,     &actual_.NUM_SEC,
                                  &actual_.COD_T,      &actual_.COD_LEVEL,  &actual_.NUM_TIER_1,
                                  &actual_.NUM_TIER_2, &actual_.STR_DESCRIPTION};
    for (std::size_t k = 0; k < 8; ++k) {
        *campos[k] = std::string_view(bloque.data() + p, largos[k]);
        p += largos[k];
    }
    siguiente_ = p;
}

std::vector<K_Area> Registros(const ListaRegistros& lista) {
    std::vector<K_Area> registros;
    registros.reserve(lista.size());
    for (const VistaArea& vista : lista) registros.push_back(vista.Copia());
    return registros;
}

void AgregarFilaCSV(const VistaArea& r, std::string& salida) {
    salida.append("0,");
    AgregarSinComillas(r.STR_KA, salida);
    salida.push_back(',');
    AgregarEntreComillas(r.STR_KU, salida);
    salida.push_back(',');
    AgregarSinComillas(r.NUM_SEC, salida);
    salida.push_back(',');
    AgregarSinComillas(r.COD_T, salida);
    salida.append(",en,");
    AgregarSinComillas(r.COD_LEVEL, salida);
    salida.push_back(',');
    AgregarSinComillas(r.NUM_TIER_1, salida);
    salida.push_back(',');
    AgregarSinComillas(r.NUM_TIER_2, salida);
    salida.push_back(',');
    AgregarEntreComillas(r.STR_DESCRIPTION, salida);
    salida.append("\r\n");
}

std::string TextoCSV(const ListaRegistros& lista) {
    std::string salida(kEncabezadoCSV);
    salida.append("\r\n");
    for (const VistaArea& registro : lista) AgregarFilaCSV(registro, salida);
    return salida;
}

bool ListaCSVtoTXT(ListaRegistros ListaaExportar) {
    // Binary mode: the CR LF line ends are written as they are, so the file has the same bytes
    // on every platform.
    std::unique_ptr<std::FILE, CierreArchivo> myfile(std::fopen(kArchivoSalida, "wb"));
    if (!myfile) return false;
    std::string salida(kEncabezadoCSV);
    salida.append("\r\n");
    salida.reserve(kTramoEscritura + 4096);
    for (const VistaArea& registro : ListaaExportar) {
        AgregarFilaCSV(registro, salida);
        if (salida.size() < kTramoEscritura) continue;
        if (!Escribir(myfile.get(), salida)) return false;
        salida.clear();
    }
    if (!Escribir(myfile.get(), salida) || std::fflush(myfile.get()) != 0) return false;
    return std::fclose(myfile.release()) == 0;
}

}  // namespace ovrgen
