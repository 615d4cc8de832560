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

}  // namespace

struct TablaNueva::Estado {
    HANDLE archivo = INVALID_HANDLE_VALUE;
    std::wstring destino;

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
            if (GetLastError() != ERROR_FILE_EXISTS) return false;
        }
        return false;
    }

    bool AbrirEnSitio() {
        archivo = CreateFileW(destino.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        return archivo != INVALID_HANDLE_VALUE;
    }

    bool Cerrar() { return CloseHandle(std::exchange(archivo, INVALID_HANDLE_VALUE)) != 0; }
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
    if (estado_->destino.size() > 32767) return false;  // longer than any path Windows takes
    const DWORD atributos = GetFileAttributesW(estado_->destino.c_str());
    if (atributos != INVALID_FILE_ATTRIBUTES &&
        (atributos & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        return false;  // a table the user may not write stays as it is
    return estado_->CrearTemporal() || estado_->AbrirEnSitio();
}

bool TablaNueva::Escribir(std::string_view datos) {
    while (!datos.empty()) {
        const DWORD tramo = static_cast<DWORD>(std::min<std::size_t>(datos.size(), 1u << 30));
        DWORD escritos = 0;
        if (!WriteFile(estado_->archivo, datos.data(), tramo, &escritos, nullptr) || escritos == 0)
            return false;
        datos.remove_prefix(escritos);
    }
    return true;
}

bool TablaNueva::Terminar() {
    Estado& e = *estado_;
    if (!gHayTemporal.load()) return e.Cerrar();
    if (!FlushFileBuffers(e.archivo) || !e.Cerrar()) return false;
    if (!MoveFileExW(gNombreTemporal, e.destino.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    gHayTemporal.store(false);
    return true;
}

}  // namespace ovrgen
