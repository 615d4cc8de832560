#include "K_Area.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <cwchar>
#include <iterator>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#endif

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
// would still take its whole room. Measured: without the advice a whole run takes 18 to 21 % longer
// on 10 MB and 100 MB documents of both generated mixes.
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

namespace {

// ---- Putting the table on the disk
//
// A run that fails must never cost the user the table of an earlier run. So the new table is
// written to a temporary file beside the old one, synced to the device, and only then renamed
// over it: a rename within a folder is atomic, so a full disk, Ctrl-C or a kill leaves either the
// old table or the complete new one, never a piece. Two cases are still written in place, as a
// plain open for writing would: a table that is not a regular file (a device, a FIFO), which has
// nothing to lose, and a folder that takes no new file but whose table may be written.
//
// TablaNueva: Abrir, Escribir as often as needed, then Terminar. Destroyed before Terminar has
// succeeded, it removes its temporary file, so the earlier table stays as it was.

#if defined(_WIN32)

// The temporary file's name while it exists, for the console handler, which runs on a thread of
// its own. The buffer is static so that the handler never reads freed memory.
wchar_t gNombreTemporal[64];
std::atomic<bool> gHayTemporal{false};

// Ctrl-C, Ctrl-Break and the closing of the console end the program; the temporary file goes
// first. It was opened with FILE_SHARE_DELETE, so the deletion takes effect when the ending
// process closes it. FALSE lets the default handler end the program.
BOOL WINAPI QuitarTemporal(DWORD) {
    if (gHayTemporal.load()) DeleteFileW(gNombreTemporal);
    return FALSE;
}

class TablaNueva {
public:
    TablaNueva() { SetConsoleCtrlHandler(QuitarTemporal, TRUE); }
    TablaNueva(const TablaNueva&) = delete;
    TablaNueva& operator=(const TablaNueva&) = delete;
    ~TablaNueva() {
        if (archivo_ != INVALID_HANDLE_VALUE) CloseHandle(archivo_);
        if (gHayTemporal.exchange(false)) DeleteFileW(gNombreTemporal);
        SetConsoleCtrlHandler(QuitarTemporal, FALSE);
    }

    bool Abrir() {
        const DWORD atributos = GetFileAttributesW(kDestino);
        if (atributos != INVALID_FILE_ATTRIBUTES &&
            (atributos & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
            return false;  // a table the user may not write stays as it is
        return CrearTemporal() || AbrirEnSitio();
    }

    bool Escribir(std::string_view datos) {
        while (!datos.empty()) {
            const DWORD tramo = static_cast<DWORD>(std::min<std::size_t>(datos.size(), 1u << 30));
            DWORD escritos = 0;
            if (!WriteFile(archivo_, datos.data(), tramo, &escritos, nullptr) || escritos == 0)
                return false;
            datos.remove_prefix(escritos);
        }
        return true;
    }

    bool Terminar() {
        if (!gHayTemporal.load()) return Cerrar();
        if (!FlushFileBuffers(archivo_) || !Cerrar()) return false;
        if (!MoveFileExW(gNombreTemporal, kDestino,
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return false;
        gHayTemporal.store(false);
        return true;
    }

private:
    static constexpr const wchar_t* kDestino = L"OvrGen.csv";

    bool CrearTemporal() {
        const unsigned long proceso = GetCurrentProcessId();
        for (unsigned long intento = 0; intento < 100; ++intento) {
            std::swprintf(gNombreTemporal, std::size(gNombreTemporal), L"%ls.%lx-%lx.tmp", kDestino,
                          proceso, GetTickCount() + intento);
            archivo_ = CreateFileW(gNombreTemporal, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (archivo_ != INVALID_HANDLE_VALUE) {
                gHayTemporal.store(true);
                return true;
            }
            if (GetLastError() != ERROR_FILE_EXISTS) return false;
        }
        return false;
    }

    bool AbrirEnSitio() {
        archivo_ = CreateFileW(kDestino, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        return archivo_ != INVALID_HANDLE_VALUE;
    }

    bool Cerrar() {
        const HANDLE archivo = std::exchange(archivo_, INVALID_HANDLE_VALUE);
        return CloseHandle(archivo) != 0;
    }

    HANDLE archivo_ = INVALID_HANDLE_VALUE;
};

#else

// The path of the temporary file while it exists, for the signal handler. It is only changed
// while the signals that the handler takes are blocked, so the handler never sees it half set.
const char* volatile gRutaTemporal = nullptr;

constexpr int kSenalesDeFin[] = {SIGINT, SIGTERM, SIGHUP};

// Ctrl-C, a termination request and a closed terminal end the program; the temporary file goes
// first. Then the signal is raised again with its default action, so that whoever started the
// program sees it end by that signal, as it would have without the handler.
void QuitarTemporalYTerminar(int senal) {
    const char* ruta = gRutaTemporal;
    if (ruta != nullptr) unlink(ruta);
    struct sigaction normal {};
    normal.sa_handler = SIG_DFL;
    sigaction(senal, &normal, nullptr);
    raise(senal);
}

// Blocks the ending signals for as long as it lives.
class SenalesEnEspera {
public:
    SenalesEnEspera() {
        sigset_t senales;
        sigemptyset(&senales);
        for (int senal : kSenalesDeFin) sigaddset(&senales, senal);
        sigprocmask(SIG_BLOCK, &senales, &anteriores_);
    }
    SenalesEnEspera(const SenalesEnEspera&) = delete;
    SenalesEnEspera& operator=(const SenalesEnEspera&) = delete;
    ~SenalesEnEspera() { sigprocmask(SIG_SETMASK, &anteriores_, nullptr); }

private:
    sigset_t anteriores_;
};

// While the table is written: the ending signals remove the temporary file, except those that
// whoever started the program chose to ignore; and a file-size limit makes the write fail with an
// error, reported like a full disk, instead of ending the program with a core dump.
class ManejoDeSenales {
public:
    ManejoDeSenales() {
        struct sigaction propia {};
        propia.sa_handler = QuitarTemporalYTerminar;
        sigemptyset(&propia.sa_mask);
        for (std::size_t k = 0; k < std::size(kSenalesDeFin); ++k) {
            sigaction(kSenalesDeFin[k], nullptr, &anteriores_[k]);
            if (anteriores_[k].sa_handler != SIG_IGN) sigaction(kSenalesDeFin[k], &propia, nullptr);
        }
        struct sigaction ignorar {};
        ignorar.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignorar, &tamanoAnterior_);
    }
    ManejoDeSenales(const ManejoDeSenales&) = delete;
    ManejoDeSenales& operator=(const ManejoDeSenales&) = delete;
    ~ManejoDeSenales() {
        for (std::size_t k = 0; k < std::size(kSenalesDeFin); ++k)
            sigaction(kSenalesDeFin[k], &anteriores_[k], nullptr);
        sigaction(SIGXFSZ, &tamanoAnterior_, nullptr);
    }

private:
    struct sigaction anteriores_[std::size(kSenalesDeFin)];
    struct sigaction tamanoAnterior_;
};

// The file that opening `ruta` for writing would reach: symbolic links are followed, so that a
// link keeps pointing at the table, which is replaced beside its own folder's files. A link that
// points nowhere gives the path it points to. More than 40 links in a row are left to the open
// that follows, which refuses them.
std::string ResolverEnlaces(std::string ruta) {
    for (int saltos = 0; saltos < 40; ++saltos) {
        struct stat datos {};
        if (lstat(ruta.c_str(), &datos) != 0 || !S_ISLNK(datos.st_mode)) return ruta;
        std::string destino(static_cast<std::size_t>(datos.st_size) + 1, '\0');
        const ssize_t largo = readlink(ruta.c_str(), destino.data(), destino.size());
        if (largo <= 0 || static_cast<std::size_t>(largo) >= destino.size()) return ruta;
        destino.resize(static_cast<std::size_t>(largo));
        const std::size_t barra = ruta.rfind('/');
        if (destino.front() != '/' && barra != std::string::npos)
            destino.insert(0, ruta, 0, barra + 1);  // relative to the link's own folder
        ruta = std::move(destino);
    }
    return ruta;
}

std::string CarpetaDe(const std::string& ruta) {
    const std::size_t barra = ruta.rfind('/');
    return barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1);
}

// Whether the user may write the existing file: the same test that opening it for writing
// makes, without emptying it.
bool SePuedeEscribir(const std::string& ruta) {
    const int archivo = open(ruta.c_str(), O_WRONLY | O_CLOEXEC);
    if (archivo < 0) return false;
    close(archivo);
    return true;
}

mode_t MascaraDeCreacion() {
    const mode_t mascara = umask(0);
    umask(mascara);
    return mascara;
}

class TablaNueva {
public:
    TablaNueva() = default;
    TablaNueva(const TablaNueva&) = delete;
    TablaNueva& operator=(const TablaNueva&) = delete;
    ~TablaNueva() {
        if (archivo_ >= 0) close(archivo_);
        if (temporal_.empty()) return;
        SenalesEnEspera espera;
        unlink(temporal_.c_str());
        gRutaTemporal = nullptr;
    }

    bool Abrir() {
        destino_ = ResolverEnlaces(kArchivoSalida);
        struct stat anterior {};
        const bool existe = stat(destino_.c_str(), &anterior) == 0;
        if (existe && !S_ISREG(anterior.st_mode)) return AbrirEnSitio();
        if (existe && !SePuedeEscribir(destino_)) return false;
        return CrearTemporal(existe ? &anterior : nullptr) || AbrirEnSitio();
    }

    bool Escribir(std::string_view datos) {
        while (!datos.empty()) {
            const ssize_t escritos = write(archivo_, datos.data(), datos.size());
            if (escritos < 0 && errno == EINTR) continue;
            if (escritos <= 0) return false;
            datos.remove_prefix(static_cast<std::size_t>(escritos));
        }
        return true;
    }

    bool Terminar() {
        if (temporal_.empty()) return Cerrar();
        if (fsync(archivo_) != 0 || !Cerrar()) return false;
        {
            SenalesEnEspera espera;
            if (rename(temporal_.c_str(), destino_.c_str()) != 0) return false;
            temporal_.clear();
            gRutaTemporal = nullptr;
        }
        SincronizarCarpeta();
        return true;
    }

private:
    // The temporary file: a new name beside the table, created exclusively, with the permission
    // bits (and, where allowed, the owner) of the table it replaces, or those that a new file
    // would get.
    bool CrearTemporal(const struct stat* anterior) {
        std::string plantilla = CarpetaDe(destino_) + kArchivoSalida + ".XXXXXX";
        {
            SenalesEnEspera espera;
            archivo_ = mkstemp(plantilla.data());
            if (archivo_ < 0) return false;
            temporal_ = std::move(plantilla);
            gRutaTemporal = temporal_.c_str();
        }
        mode_t permisos = 0666 & ~MascaraDeCreacion();
        if (anterior != nullptr) {
            permisos = anterior->st_mode & 07777;
            // Only root may give a file away; anyone else's new table is simply their own.
            if (anterior->st_uid != geteuid() || anterior->st_gid != getegid()) {
                [[maybe_unused]] const int cedido =
                    fchown(archivo_, anterior->st_uid, anterior->st_gid);
            }
        }
        // A file just created is ours to change; should it fail, the table is only less shared.
        [[maybe_unused]] const int cambiados = fchmod(archivo_, permisos);
        return true;
    }

    bool AbrirEnSitio() {
        archivo_ = open(kArchivoSalida, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        return archivo_ >= 0;
    }

    bool Cerrar() { return close(std::exchange(archivo_, -1)) == 0; }

    // The rename is itself an entry of the folder: syncing the folder makes it last through a
    // power cut too. A file system that cannot sync a folder still has the table in place.
    void SincronizarCarpeta() const {
        const std::string carpeta = CarpetaDe(destino_);
        const int archivo = open(carpeta.empty() ? "." : carpeta.c_str(), O_RDONLY | O_CLOEXEC);
        if (archivo < 0) return;
        fsync(archivo);
        close(archivo);
    }

    ManejoDeSenales senales_;  // first in, last out: it outlives the temporary file
    int archivo_ = -1;
    std::string destino_;   // the regular file that the table replaces
    std::string temporal_;  // while it exists
};

#endif

}  // namespace

bool ListaCSVtoTXT(ListaRegistros ListaaExportar) {
    TablaNueva myfile;
    if (!myfile.Abrir()) return false;
    Bloque salida;
    salida.reserve(kTramoEscritura + 4096);
    salida.insert(salida.end(), kEncabezadoCSV.begin(), kEncabezadoCSV.end());
    salida.insert(salida.end(), {'\r', '\n'});
    for (const VistaArea& registro : ListaaExportar) {
        AgregarFila(registro, salida);
        if (salida.size() < kTramoEscritura) continue;
        if (!myfile.Escribir({salida.data(), salida.size()})) return false;
        salida.clear();
        // A buffer that grew for a row of many megabytes is let go at once, so that it never
        // sits beside the buffer of the next such row.
        if (salida.capacity() > 2 * kTramoEscritura) {
            Bloque normal;
            normal.reserve(kTramoEscritura + 4096);
            salida.swap(normal);
        }
    }
    if (!myfile.Escribir({salida.data(), salida.size()})) return false;
    return myfile.Terminar();
}

}  // namespace ovrgen
