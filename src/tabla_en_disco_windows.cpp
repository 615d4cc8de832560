// TablaNueva on Windows: a temporary file, FlushFileBuffers, MoveFileExW, and a console handler
// that removes the temporary file.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cwchar>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "tabla_en_disco.h"

namespace ovrgen {

namespace {

// How many TablaNueva exist, checked in debug builds: only one may.
int gTablasVivas = 0;

// The temporary file's name while it exists, for the console handler, which runs on a thread of
// its own. The buffer is static so that the handler never reads freed memory; it holds the longest
// path Windows takes and the suffix.
wchar_t gNombreTemporal[32768 + 40];
std::atomic<bool> gHayTemporal{false};

// Ctrl-C, Ctrl-Break and the closing of the console end the program; the temporary file goes
// first. It was opened with FILE_SHARE_DELETE, so the deletion takes effect when the ending
// process closes it. FALSE lets the default handler end the program.
BOOL WINAPI QuitarTemporal(DWORD) {
    if (gHayTemporal.load()) DeleteFileW(gNombreTemporal);
    return FALSE;
}

// The path as Windows takes it: the program's arguments come in the ANSI code page.
std::wstring Ancho(const std::string& ruta) {
    const int largo =
        MultiByteToWideChar(CP_ACP, 0, ruta.data(), static_cast<int>(ruta.size()), nullptr, 0);
    std::wstring ancho(static_cast<std::size_t>(largo > 0 ? largo : 0), L'\0');
    if (largo > 0)
        MultiByteToWideChar(CP_ACP, 0, ruta.data(), static_cast<int>(ruta.size()), ancho.data(),
                            largo);
    return ancho;
}

// The Windows errors that writing a table meets, as the errno values they stand for: their
// message is then the C library's, in the words the program gives on POSIX.
struct ErrorConocido {
    DWORD windows;
    std::errc generico;
};
constexpr ErrorConocido kErroresConocidos[] = {
    {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_INVALID_DRIVE, std::errc::no_such_file_or_directory},
    {ERROR_ACCESS_DENIED, std::errc::permission_denied},
    {ERROR_SHARING_VIOLATION, std::errc::permission_denied},
    {ERROR_LOCK_VIOLATION, std::errc::permission_denied},
    {ERROR_WRITE_PROTECT, std::errc::read_only_file_system},
    {ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_NOT_ENOUGH_MEMORY, std::errc::not_enough_memory},
    {ERROR_OUTOFMEMORY, std::errc::not_enough_memory},
    {ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
    {ERROR_FILE_TOO_LARGE, std::errc::file_too_large},
};

// Any other Windows error, in the system's own words (FormatMessage), without the full stop and
// line end that they come with.
class CategoriaWindows : public std::error_category {
public:
    const char* name() const noexcept override { return "windows"; }
    std::string message(int codigo) const override {
        char* texto = nullptr;
        const DWORD largo = FormatMessageA(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(codigo), 0, reinterpret_cast<char*>(&texto), 0, nullptr);
        std::string mensaje = largo > 0 ? std::string(texto, largo) : std::string();
        LocalFree(texto);
        while (!mensaje.empty() && (mensaje.back() == '\n' || mensaje.back() == '\r' ||
                                    mensaje.back() == '.' || mensaje.back() == ' '))
            mensaje.pop_back();
        return mensaje.empty() ? "Windows error " + std::to_string(codigo) : mensaje;
    }
};

std::error_code CausaDe(DWORD error) {
    if (error == ERROR_SUCCESS) return std::make_error_code(std::errc::io_error);
    for (const ErrorConocido& e : kErroresConocidos)
        if (e.windows == error) return std::make_error_code(e.generico);
    static const CategoriaWindows categoria;
    return std::error_code(static_cast<int>(error), categoria);
}

}  // namespace

struct TablaNueva::Estado {
    HANDLE archivo = INVALID_HANDLE_VALUE;
    std::wstring destino;
    std::error_code causa;  // of the last failure

    // Keeps the cause of the failed call (GetLastError), and returns false for the caller to pass
    // on.
    bool Fallo() {
        causa = CausaDe(GetLastError());
        return false;
    }
    bool Fallo(std::errc generico) {
        causa = std::make_error_code(generico);
        return false;
    }

    bool CrearTemporal() {
        const unsigned long proceso = GetCurrentProcessId();
        for (unsigned long intento = 0; intento < 100; ++intento) {
            std::swprintf(gNombreTemporal, std::size(gNombreTemporal), L"%ls.%lx-%lx.tmp",
                          destino.c_str(), proceso, GetTickCount() + intento);
            archivo = CreateFileW(gNombreTemporal, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (archivo != INVALID_HANDLE_VALUE) {
                gHayTemporal.store(true);
                return true;
            }
            if (GetLastError() != ERROR_FILE_EXISTS) return Fallo();
        }
        return Fallo(std::errc::file_exists);
    }

    bool AbrirEnSitio() {
        archivo = CreateFileW(destino.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        return archivo != INVALID_HANDLE_VALUE || Fallo();
    }

    bool Cerrar() {
        return CloseHandle(std::exchange(archivo, INVALID_HANDLE_VALUE)) != 0 || Fallo();
    }
};

TablaNueva::TablaNueva(std::string ruta) : estado_(std::make_unique<Estado>()) {
    // The temporary file's name lives in one static buffer, for the signal handler.
    ++gTablasVivas;
    assert(gTablasVivas == 1);
    estado_->destino = Ancho(ruta);
    SetConsoleCtrlHandler(QuitarTemporal, TRUE);
}

TablaNueva::~TablaNueva() {
    --gTablasVivas;
    if (estado_->archivo != INVALID_HANDLE_VALUE) CloseHandle(estado_->archivo);
    if (gHayTemporal.exchange(false)) DeleteFileW(gNombreTemporal);
    SetConsoleCtrlHandler(QuitarTemporal, FALSE);
}

bool TablaNueva::Abrir() {
    Estado& e = *estado_;
    // Longer than any path Windows takes.
    if (e.destino.size() > 32767) return e.Fallo(std::errc::filename_too_long);
    // A table the user may not write stays as it is.
    const DWORD atributos = GetFileAttributesW(e.destino.c_str());
    if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return e.Fallo(std::errc::is_a_directory);
    if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_READONLY) != 0)
        return e.Fallo(std::errc::permission_denied);
    // When neither can be done, the cause is the open's: it is the one that a plain open for
    // writing would meet.
    return e.CrearTemporal() || e.AbrirEnSitio();
}

bool TablaNueva::Escribir(std::string_view datos) {
    while (!datos.empty()) {
        const DWORD tramo = static_cast<DWORD>(std::min<std::size_t>(datos.size(), 1u << 30));
        DWORD escritos = 0;
        SetLastError(ERROR_SUCCESS);
        if (!WriteFile(estado_->archivo, datos.data(), tramo, &escritos, nullptr) || escritos == 0)
            return estado_->Fallo();
        datos.remove_prefix(escritos);
    }
    return true;
}

bool TablaNueva::Terminar() {
    Estado& e = *estado_;
    if (!gHayTemporal.load()) return e.Cerrar();
    if (!FlushFileBuffers(e.archivo)) return e.Fallo();
    if (!e.Cerrar()) return false;
    if (!MoveFileExW(gNombreTemporal, e.destino.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return e.Fallo();
    gHayTemporal.store(false);
    return true;
}

std::error_code TablaNueva::Causa() const { return estado_->causa; }

}  // namespace ovrgen
