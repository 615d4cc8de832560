// The POSIX form of texto_de_pdf.h: pdftotext started by posix_spawnp, which looks for it on the
// PATH and runs it without a shell, its standard output and standard error read through two pipes
// with poll, and the child waited for with waitpid.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "texto_de_pdf.h"

extern char** environ;

namespace ovrgen {

namespace {

// A file descriptor of ours, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Cerrar(); }

    int fd() const { return fd_; }
    void Tomar(int fd) {
        Cerrar();
        fd_ = fd;
    }
    // close is not retried on EINTR: on Linux the descriptor is gone all the same, and a retry
    // could close another thread's new one.
    void Cerrar() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// The child, waited for when it goes: every way out of LeerTextoDePdf, an exception among them,
// reaps it, so that it never stays a zombie. Declared before the pipes, it goes after them: the
// child blocked on a full pipe then sees it closed (SIGPIPE or EPIPE) and ends, and the wait
// cannot hang on it.
class Hijo {
public:
    Hijo() = default;
    Hijo(const Hijo&) = delete;
    Hijo& operator=(const Hijo&) = delete;
    ~Hijo() { Esperar(); }

    void Iniciado(pid_t pid) { pid_ = pid; }
    // Waits for the child to end; its wait status, or -1 when waitpid fails.
    int Esperar() {
        if (pid_ < 0) return estado_;
        int estado = 0;
        pid_t esperado;
        do {
            esperado = ::waitpid(pid_, &estado, 0);
        } while (esperado < 0 && errno == EINTR);
        pid_ = -1;
        estado_ = esperado < 0 ? -1 : estado;
        return estado_;
    }

private:
    pid_t pid_ = -1;
    int estado_ = -1;
};

// A pipe whose two ends are closed on exec, so that only the dup2 of the spawn hands one to the
// child, and numbered 3 or above: were our standard output closed, pipe() could give descriptor 1
// itself, and a dup2 onto the same number would leave it marked to close on exec. False, with
// errno, when the system refuses.
bool Apartar(int fd, Descriptor& destino) {
    const int alto = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    const int causa = errno;
    ::close(fd);
    errno = causa;
    if (alto < 0) return false;
    destino.Tomar(alto);
    return true;
}

bool AbrirTubo(Descriptor& lectura, Descriptor& escritura) {
    int extremos[2];
    if (::pipe(extremos) != 0) return false;
    if (!Apartar(extremos[0], lectura)) {
        ::close(extremos[1]);
        return false;
    }
    return Apartar(extremos[1], escritura);
}

TextoDePdf NoIniciado(int causa) {
    TextoDePdf resultado;
    if (causa == ENOENT) {
        resultado.fin = FinPdftotext::SinPrograma;
        return resultado;
    }
    resultado.causa = std::string(kPdftotext) + " cannot be started (" + std::strerror(causa) + ")";
    return resultado;
}

// Starts pdftotext with `argumentos` on `salida` and `errores`, standard input /dev/null. Zero, or
// the errno value of the failure: ENOENT when no pdftotext is on the PATH.
int Iniciar(std::vector<char*>& argumentos, int salida, int errores, Hijo& hijo) {
    posix_spawn_file_actions_t acciones;
    int causa = posix_spawn_file_actions_init(&acciones);
    if (causa != 0) return causa;
    posix_spawnattr_t atributos;
    causa = posix_spawnattr_init(&atributos);
    if (causa != 0) {
        posix_spawn_file_actions_destroy(&acciones);
        return causa;
    }
    // pdftotext reads only its file; it gets an empty standard input, never our console. A
    // SIGPIPE that our parent ignores is made deadly again in the child, so that it ends when
    // we stop reading its output.
    sigset_t porDefecto;
    sigemptyset(&porDefecto);
    sigaddset(&porDefecto, SIGPIPE);
    if ((causa = posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0)) == 0 &&
        (causa = posix_spawn_file_actions_adddup2(&acciones, salida, 1)) == 0 &&
        (causa = posix_spawn_file_actions_adddup2(&acciones, errores, 2)) == 0 &&
        (causa = posix_spawnattr_setsigdefault(&atributos, &porDefecto)) == 0 &&
        (causa = posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGDEF)) == 0) {
        pid_t pid = -1;
        causa =
            posix_spawnp(&pid, argumentos[0], &acciones, &atributos, argumentos.data(), environ);
        if (causa == 0) hijo.Iniciado(pid);
    }
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&acciones);
    return causa;
}

// How the child ended, for a run that failed without a word on standard error.
std::string ComoTermino(int estado) {
    if (estado < 0) return std::string(kPdftotext) + " could not be waited for";
    if (WIFSIGNALED(estado))
        return std::string(kPdftotext) + " was ended by signal " + std::to_string(WTERMSIG(estado));
    return std::string(kPdftotext) + " ended with exit status " +
           std::to_string(WIFEXITED(estado) ? WEXITSTATUS(estado) : estado);
}

}  // namespace

TextoDePdf LeerTextoDePdf(const std::string& archivo) {
    std::string programa(kPdftotext);
    std::string opcion(kOpcionPdftotext);
    std::string nombre = ArgumentoDeArchivo(archivo);
    std::string aSalida = "-";
    std::vector<char*> argumentos = {programa.data(), opcion.data(), nombre.data(), aSalida.data(),
                                     nullptr};

    Hijo hijo;
    Descriptor salida, escrituraSalida, errores, escrituraErrores;
    if (!AbrirTubo(salida, escrituraSalida) || !AbrirTubo(errores, escrituraErrores))
        return NoIniciado(errno);
    const int causa = Iniciar(argumentos, escrituraSalida.fd(), escrituraErrores.fd(), hijo);
    // Our copies of the write ends go at once, so that the child's end is the end of its output.
    escrituraSalida.Cerrar();
    escrituraErrores.Cerrar();
    if (causa != 0) return NoIniciado(causa);

    // Both pipes are read as they fill: a child that writes much on standard error while we wait
    // on its standard output, or the other way round, never stalls. Only the start of standard
    // error is kept, enough for its first line.
    TextoDePdf resultado;
    std::string textoErrores;
    int causaLectura = 0;
    Descriptor* const extremos[2] = {&salida, &errores};
    pollfd vigilados[2] = {{salida.fd(), POLLIN, 0}, {errores.fd(), POLLIN, 0}};
    char tramo[1 << 16];
    while (vigilados[0].fd >= 0 || vigilados[1].fd >= 0) {
        if (::poll(vigilados, 2, -1) < 0) {
            if (errno == EINTR) continue;
            causaLectura = errno;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (vigilados[k].fd < 0 || vigilados[k].revents == 0) continue;
            const ssize_t leidos = ::read(vigilados[k].fd, tramo, sizeof tramo);
            if (leidos < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (leidos <= 0) {
                if (leidos < 0 && k == 0) causaLectura = errno;
                extremos[k]->Cerrar();
                vigilados[k].fd = -1;  // poll passes over a negative descriptor
                continue;
            }
            const std::size_t bytes = static_cast<std::size_t>(leidos);
            if (k == 0)
                resultado.texto.append(tramo, bytes);
            else if (textoErrores.size() < 4096)
                textoErrores.append(tramo, bytes);
        }
    }
    salida.Cerrar();
    errores.Cerrar();
    const int estado = hijo.Esperar();
    if (causaLectura != 0) {
        resultado.texto.clear();
        resultado.causa = std::string(kPdftotext) + "'s output cannot be read (" +
                          std::strerror(causaLectura) + ")";
        return resultado;
    }
    if (estado >= 0 && WIFEXITED(estado) && WEXITSTATUS(estado) == 0) {
        resultado.fin = FinPdftotext::Leido;
        return resultado;
    }
    resultado.texto.clear();
    resultado.causa = CausaPdftotext(textoErrores, ComoTermino(estado));
    return resultado;
}

}  // namespace ovrgen
