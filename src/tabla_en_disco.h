// TablaNueva: replacing the table (such as "OvrGen.csv") on the disk without ever losing the table
// of an earlier run.
//
// The new table is written to a temporary file beside the old one, synced to the device, and only
// then renamed over it: a rename within a folder is atomic, so a full disk, Ctrl-C or a kill
// leaves either the old table or the complete new one, never a piece. While the temporary file
// exists, the ending signals (POSIX: SIGINT, SIGTERM, SIGHUP; Windows: Ctrl-C, Ctrl-Break, the
// closing of the console) remove it before the program ends. Two cases are written in place, as a
// plain open for writing would: a table that is not a regular file (a device, a FIFO), which has
// nothing to lose, and a folder that takes no new file but whose table may be written.
//
// The POSIX form is in tabla_en_disco_posix.cpp, the Windows form in tabla_en_disco_windows.cpp;
// the build compiles the one of its platform.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace ovrgen {

// Abrir, Escribir as often as needed, then Terminar. Destroyed before Terminar has succeeded, it
// removes its temporary file, so the earlier table stays as it was. Only one may exist at a time.
class TablaNueva {
public:
    // The table at `ruta`, a path relative to the working directory or absolute.
    explicit TablaNueva(std::string ruta);
    TablaNueva(const TablaNueva&) = delete;
    TablaNueva& operator=(const TablaNueva&) = delete;
    ~TablaNueva();

    // Creates the temporary file (or opens the table in place); false when neither can be done,
    // or when the existing table is one the user may not write.
    bool Abrir();
    // Writes all of `datos`; false when the file system refuses (a full disk, a size limit).
    bool Escribir(std::string_view datos);
    // Syncs the temporary file and renames it over the table; false when any step fails.
    bool Terminar();
    // After a step returned false: why it failed, in the generic category where the system's
    // cause has an errno value (std::errc::permission_denied, std::errc::no_space_on_device, ...),
    // so that its message() is the C library's strerror on every platform.
    std::error_code Causa() const;

private:
    struct Estado;  // the platform's handles and paths
    std::unique_ptr<Estado> estado_;
};

}  // namespace ovrgen
