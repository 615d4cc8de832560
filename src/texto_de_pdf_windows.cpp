// The Windows form of texto_de_pdf.h: pdftotext.exe looked for on the PATH, started by
// CreateProcessW with a command line quoted as the C runtime parses it (no shell), its standard
// output read through an anonymous pipe and its standard error through another, on a thread of
// its own, and the process waited for.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "texto_de_pdf.h"

namespace ovrgen {

namespace {

// A handle of ours, closed when it goes.
class Asa {
public:
    Asa() = default;
    Asa(const Asa&) = delete;
    Asa& operator=(const Asa&) = delete;
    ~Asa() { Cerrar(); }

    HANDLE h() const { return h_; }
    HANDLE* Dir() { return &h_; }
    void Cerrar() {
        if (h_ != nullptr && h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
        h_ = nullptr;
    }

private:
    HANDLE h_ = nullptr;
};

// The file name as Windows takes it: the program's arguments come in the ANSI code page.
std::wstring Ancho(const std::string& texto) {
    const int largo =
        MultiByteToWideChar(CP_ACP, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    std::wstring ancho(static_cast<std::size_t>(largo > 0 ? largo : 0), L'\0');
    if (largo > 0)
        MultiByteToWideChar(CP_ACP, 0, texto.data(), static_cast<int>(texto.size()), ancho.data(),
                            largo);
    return ancho;
}

// The first pdftotext.exe in the folders of the PATH, or empty. The search is ours, not
// CreateProcessW's, which would look in the current folder and the program's folder first.
std::wstring BuscarEnPath() {
    const DWORD largo = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (largo == 0) return {};
    std::wstring path(largo, L'\0');
    const DWORD copiados = GetEnvironmentVariableW(L"PATH", path.data(), largo);
    if (copiados == 0 || copiados >= largo) return {};
    path.resize(copiados);
    const std::wstring programa = Ancho(std::string(kPdftotext)) + L".exe";
    for (std::size_t inicio = 0; inicio <= path.size();) {
        std::size_t fin = path.find(L';', inicio);
        if (fin == std::wstring::npos) fin = path.size();
        std::wstring carpeta = path.substr(inicio, fin - inicio);
        inicio = fin + 1;
        // A folder of the PATH may stand in quotes.
        if (carpeta.size() >= 2 && carpeta.front() == L'"' && carpeta.back() == L'"')
            carpeta = carpeta.substr(1, carpeta.size() - 2);
        if (carpeta.empty()) continue;
        if (carpeta.back() != L'\\' && carpeta.back() != L'/') carpeta += L'\\';
        const std::wstring candidato = carpeta + programa;
        const DWORD atributos = GetFileAttributesW(candidato.c_str());
        if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return candidato;
    }
    return {};
}

// Standard error, read on a thread of its own while the caller reads standard output, so that
// neither pipe can fill up and stall pdftotext. Only the start is kept, in a buffer of its own, so
// that the thread allocates nothing and nothing can be thrown on it.
struct Errores {
    HANDLE lectura = nullptr;
    char texto[4096];
    DWORD largo = 0;
};

DWORD WINAPI LeerErrores(LPVOID datos) {
    Errores& e = *static_cast<Errores*>(datos);
    char tramo[4096];
    DWORD leidos = 0;
    while (ReadFile(e.lectura, tramo, sizeof tramo, &leidos, nullptr) && leidos > 0) {
        const DWORD cabe = static_cast<DWORD>(sizeof e.texto) - e.largo;
        const DWORD copiar = leidos < cabe ? leidos : cabe;
        for (DWORD k = 0; k < copiar; ++k) e.texto[e.largo + k] = tramo[k];
        e.largo += copiar;
    }
    return 0;
}

// The child and the thread that reads its standard error, waited for when they go: every way out
// of LeerTextoDePdf, an exception among them, waits for both. Declared before the pipes, it goes
// after them: a child blocked on a full pipe then sees it broken and ends, and the wait cannot
// hang on it.
class Hijo {
public:
    Hijo() = default;
    Hijo(const Hijo&) = delete;
    Hijo& operator=(const Hijo&) = delete;
    ~Hijo() { Esperar(); }

    Asa proceso;
    Asa hilo;
    // Waits for the thread and the process; the process's exit code, or a code of our own that
    // says it could not be had.
    DWORD Esperar() {
        if (hilo.h() != nullptr) WaitForSingleObject(hilo.h(), INFINITE);
        hilo.Cerrar();
        if (proceso.h() == nullptr) return codigo_;
        WaitForSingleObject(proceso.h(), INFINITE);
        if (!GetExitCodeProcess(proceso.h(), &codigo_)) codigo_ = kSinCodigo;
        proceso.Cerrar();
        return codigo_;
    }
    static constexpr DWORD kSinCodigo = 0xFFFFFFFF;

private:
    DWORD codigo_ = kSinCodigo;
};

TextoDePdf NoIniciado(DWORD error) {
    TextoDePdf resultado;
    resultado.causa = std::string(kPdftotext) + " cannot be started (Windows error " +
                      std::to_string(error) + ")";
    return resultado;
}

// A pipe whose read end stays ours and whose write end the child inherits.
bool AbrirTubo(Asa& lectura, Asa& escritura) {
    SECURITY_ATTRIBUTES heredable = {sizeof heredable, nullptr, TRUE};
    return CreatePipe(lectura.Dir(), escritura.Dir(), &heredable, 0) &&
           SetHandleInformation(lectura.h(), HANDLE_FLAG_INHERIT, 0);
}

}  // namespace

TextoDePdf LeerTextoDePdf(const std::string& archivo) {
    const std::wstring aplicacion = BuscarEnPath();
    if (aplicacion.empty()) {
        TextoDePdf resultado;
        resultado.fin = FinPdftotext::SinPrograma;
        return resultado;
    }
    // The command line that pdftotext's C runtime splits back into its arguments; the file name
    // is one of them, whatever blanks or quotes it holds.
    const std::wstring nombre = Ancho(ArgumentoDeArchivo(archivo));
    std::wstring linea = ArgumentoCitado<wchar_t>(aplicacion) + L" " +
                         Ancho(std::string(kOpcionPdftotext)) + L" " +
                         ArgumentoCitado<wchar_t>(nombre) + L" -";

    // The thread reads `errores` into `textoErrores`; both outlive `hijo`, which waits for it.
    Errores textoErrores;
    Asa errores;
    Hijo hijo;
    Asa salida, escrituraSalida, escrituraErrores, nulo;
    if (!AbrirTubo(salida, escrituraSalida) || !AbrirTubo(errores, escrituraErrores))
        return NoIniciado(GetLastError());
    // pdftotext reads only its file; it gets an empty standard input, never our console.
    SECURITY_ATTRIBUTES heredable = {sizeof heredable, nullptr, TRUE};
    *nulo.Dir() = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &heredable,
                              OPEN_EXISTING, 0, nullptr);
    if (nulo.h() == INVALID_HANDLE_VALUE) return NoIniciado(GetLastError());

    STARTUPINFOW inicio = {};
    inicio.cb = sizeof inicio;
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdInput = nulo.h();
    inicio.hStdOutput = escrituraSalida.h();
    inicio.hStdError = escrituraErrores.h();
    PROCESS_INFORMATION proceso = {};
    // The child inherits the handles marked so: the two write ends and NUL; the program holds no
    // other inheritable handle of its own while it runs.
    if (!CreateProcessW(aplicacion.c_str(), linea.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &inicio, &proceso))
        return NoIniciado(GetLastError());
    *hijo.proceso.Dir() = proceso.hProcess;
    CloseHandle(proceso.hThread);
    // Our copies of the write ends go at once, so that the child's end is the end of its output.
    escrituraSalida.Cerrar();
    escrituraErrores.Cerrar();
    nulo.Cerrar();

    textoErrores.lectura = errores.h();
    *hijo.hilo.Dir() = CreateThread(nullptr, 0, LeerErrores, &textoErrores, 0, nullptr);
    // Without the thread, standard error is closed: pdftotext's writes to it then fail, and it
    // goes on with its output.
    if (hijo.hilo.h() == nullptr) errores.Cerrar();

    TextoDePdf resultado;
    char tramo[1 << 16];
    DWORD leidos = 0;
    DWORD causaLectura = ERROR_SUCCESS;
    for (;;) {
        // ReadFile fails with ERROR_BROKEN_PIPE once the child has closed its end: the end of
        // its output.
        if (!ReadFile(salida.h(), tramo, sizeof tramo, &leidos, nullptr)) {
            causaLectura = GetLastError();
            break;
        }
        if (leidos == 0) break;
        resultado.texto.append(tramo, leidos);
    }
    salida.Cerrar();
    const DWORD codigo = hijo.Esperar();
    errores.Cerrar();
    if (causaLectura != ERROR_BROKEN_PIPE && causaLectura != ERROR_SUCCESS) {
        resultado.texto.clear();
        resultado.causa = std::string(kPdftotext) + "'s output cannot be read (Windows error " +
                          std::to_string(causaLectura) + ")";
        return resultado;
    }
    if (codigo == 0) {
        resultado.fin = FinPdftotext::Leido;
        return resultado;
    }
    resultado.texto.clear();
    const std::string_view escrito(textoErrores.texto, textoErrores.largo);
    resultado.causa = CausaPdftotext(
        escrito, codigo == Hijo::kSinCodigo ? std::string(kPdftotext) + " could not be waited for"
                                            : std::string(kPdftotext) + " ended with exit status " +
                                                  std::to_string(codigo));
    return resultado;
}

}  // namespace ovrgen
