// TablaNueva on Windows: a temporary file, FlushFileBuffers, MoveFileExW, and a console handler
// that removes the temporary file.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <iterator>
#include <utility>

#include "mensajes.h"
#include "tabla_en_disco.h"

namespace ovrgen {

namespace {

constexpr const wchar_t* kDestino = L"" OVRGEN_ARCHIVO_SALIDA;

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

}  // namespace

struct TablaNueva::Estado {
    HANDLE archivo = INVALID_HANDLE_VALUE;

    bool CrearTemporal() {
        const unsigned long proceso = GetCurrentProcessId();
        for (unsigned long intento = 0; intento < 100; ++intento) {
            std::swprintf(gNombreTemporal, std::size(gNombreTemporal), L"%ls.%lx-%lx.tmp", kDestino,
                          proceso, GetTickCount() + intento);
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
        archivo = CreateFileW(kDestino, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        return archivo != INVALID_HANDLE_VALUE;
    }

    bool Cerrar() { return CloseHandle(std::exchange(archivo, INVALID_HANDLE_VALUE)) != 0; }
};

TablaNueva::TablaNueva() : estado_(std::make_unique<Estado>()) {
    SetConsoleCtrlHandler(QuitarTemporal, TRUE);
}

TablaNueva::~TablaNueva() {
    if (estado_->archivo != INVALID_HANDLE_VALUE) CloseHandle(estado_->archivo);
    if (gHayTemporal.exchange(false)) DeleteFileW(gNombreTemporal);
    SetConsoleCtrlHandler(QuitarTemporal, FALSE);
}

bool TablaNueva::Abrir() {
    const DWORD atributos = GetFileAttributesW(kDestino);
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
    if (!MoveFileExW(gNombreTemporal, kDestino, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    gHayTemporal.store(false);
    return true;
}

}  // namespace ovrgen
