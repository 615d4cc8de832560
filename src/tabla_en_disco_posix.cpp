// TablaNueva on POSIX systems: mkstemp, fsync, rename, and signal handlers that remove the
// temporary file.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "tabla_en_disco.h"

namespace ovrgen {

namespace {

// How many TablaNueva exist, checked in debug builds: only one may.
int gTablasVivas = 0;

// The path of the temporary file, for the signal handler, and whether it holds one. A handler may
// only rely on a volatile std::sig_atomic_t, so the path lives in a static buffer that is filled,
// and the flag set or cleared, only while the signals that the handler takes are blocked: the
// handler never sees a path half written. Linux refuses longer paths (PATH_MAX is 4096).
char gRutaTemporal[4096];
volatile std::sig_atomic_t gHayTemporal = 0;

constexpr int kSenalesDeFin[] = {SIGINT, SIGTERM, SIGHUP};

// Ctrl-C, a termination request and a closed terminal end the program; the temporary file goes
// first. Then the signal is raised again with its default action, so that whoever started the
// program sees it end by that signal, as it would have without the handler.
void QuitarTemporalYTerminar(int senal) {
    if (gHayTemporal != 0) unlink(gRutaTemporal);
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
// makes, without emptying it. False with errno as the open left it.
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

}  // namespace

struct TablaNueva::Estado {
    ManejoDeSenales senales;  // first in, last out: it outlives the temporary file
    int archivo = -1;
    std::string ruta;     // the table's path as given
    std::string destino;  // the regular file that the table replaces
    int causa = 0;        // the errno of the last failure

    // Keeps errno as the failed call left it, and returns false for the caller to pass on.
    bool Fallo() {
        causa = errno != 0 ? errno : EIO;
        return false;
    }

    // The temporary file: a new name beside the table, created exclusively, with the permission
    // bits (and, where allowed, the owner) of the table it replaces, or those that a new file
    // would get.
    bool CrearTemporal(const struct stat* anterior) {
        const std::string plantilla =
            CarpetaDe(destino) + ruta.substr(CarpetaDe(ruta).size()) + ".XXXXXX";
        if (plantilla.size() >= sizeof gRutaTemporal) {  // mkstemp would refuse it
            causa = ENAMETOOLONG;
            return false;
        }
        {
            SenalesEnEspera espera;
            std::memcpy(gRutaTemporal, plantilla.c_str(), plantilla.size() + 1);
            archivo = mkstemp(gRutaTemporal);
            if (archivo < 0) return Fallo();
            gHayTemporal = 1;
        }
        mode_t permisos = 0666 & ~MascaraDeCreacion();
        if (anterior != nullptr) {
            permisos = anterior->st_mode & 07777;
            // Only root may give a file away; anyone else's new table is simply their own.
            if (anterior->st_uid != geteuid() || anterior->st_gid != getegid()) {
                [[maybe_unused]] const int cedido =
                    fchown(archivo, anterior->st_uid, anterior->st_gid);
            }
        }
        // A file just created is ours to change; should it fail, the table is only less shared.
        [[maybe_unused]] const int cambiados = fchmod(archivo, permisos);
        return true;
    }

    bool AbrirEnSitio() {
        archivo = open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        return archivo >= 0 || Fallo();
    }

    bool Cerrar() { return close(std::exchange(archivo, -1)) == 0 || Fallo(); }

    // The rename is itself an entry of the folder: syncing the folder makes it last through a
    // power cut too. A file system that cannot sync a folder still has the table in place.
    void SincronizarCarpeta() const {
        const std::string carpeta = CarpetaDe(destino);
        const int descriptor = open(carpeta.empty() ? "." : carpeta.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        fsync(descriptor);
        close(descriptor);
    }
};

TablaNueva::TablaNueva(std::string ruta) : estado_(std::make_unique<Estado>()) {
    // The temporary file's name lives in one static buffer, for the signal handler.
    ++gTablasVivas;
    assert(gTablasVivas == 1);
    estado_->ruta = std::move(ruta);
}

TablaNueva::~TablaNueva() {
    --gTablasVivas;
    if (estado_->archivo >= 0) close(estado_->archivo);
    if (gHayTemporal == 0) return;
    SenalesEnEspera espera;
    unlink(gRutaTemporal);
    gHayTemporal = 0;
}

bool TablaNueva::Abrir() {
    Estado& e = *estado_;
    e.destino = ResolverEnlaces(e.ruta);
    struct stat anterior {};
    const bool existe = stat(e.destino.c_str(), &anterior) == 0;
    if (existe && !S_ISREG(anterior.st_mode)) return e.AbrirEnSitio();
    if (existe && !SePuedeEscribir(e.destino)) return e.Fallo();
    // When neither can be done, the cause is the open's: it is the one that a plain open for
    // writing would meet.
    return e.CrearTemporal(existe ? &anterior : nullptr) || e.AbrirEnSitio();
}

bool TablaNueva::Escribir(std::string_view datos) {
    while (!datos.empty()) {
        errno = 0;
        const ssize_t escritos = write(estado_->archivo, datos.data(), datos.size());
        if (escritos < 0 && errno == EINTR) continue;
        if (escritos <= 0) return estado_->Fallo();
        datos.remove_prefix(static_cast<std::size_t>(escritos));
    }
    return true;
}

bool TablaNueva::Terminar() {
    Estado& e = *estado_;
    if (gHayTemporal == 0) return e.Cerrar();
    if (fsync(e.archivo) != 0) return e.Fallo();
    if (!e.Cerrar()) return false;
    {
        SenalesEnEspera espera;
        if (rename(gRutaTemporal, e.destino.c_str()) != 0) return e.Fallo();
        gHayTemporal = 0;
    }
    e.SincronizarCarpeta();
    return true;
}

std::error_code TablaNueva::Causa() const {
    if (estado_->causa == 0) return {};
    return std::error_code(estado_->causa, std::generic_category());
}

}  // namespace ovrgen
