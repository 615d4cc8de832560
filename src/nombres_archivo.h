// The names of the files that the program makes from a document: the table that `ovrgen FILE`
// writes beside it, the prepared document that its advice sends --prepare's output to, and the
// name under which the page offers a document's table. Names only: nothing here touches a file.
#pragma once

#include <string>

namespace ovrgen {

// The table beside `documento`, named after it: its extension, if it has one, becomes ".csv". The
// extension is the part of the last name (after the last "/" or "\") from its last "." on; a name
// that begins with its only "." has none.
// Example: NombreTabla("notes/guideline.txt") == "notes/guideline.csv",
// NombreTabla("guideline") == "guideline.csv".
std::string NombreTabla(const std::string& documento);

// The prepared document of `documento`, beside it: its name without the extension, then
// "-prepared.txt", since --prepare always writes text.
// Example: NombrePreparado("notes/guideline.txt") == "notes/guideline-prepared.txt",
// NombrePreparado("guideline") == "guideline-prepared.txt".
std::string NombrePreparado(const std::string& documento);

// The change table of `--compare OLD NEW`, beside NEW (`documento`): its name without the
// extension, then "-changes.csv".
// Example: NombreCambios("notes/guideline.pdf") == "notes/guideline-changes.csv".
std::string NombreCambios(const std::string& documento);

// The name of the table that the program writes for a document called `documento` when run on it
// the plain way: kArchivoSalida for the program's own document kArchivoEntrada (`ovrgen`), and
// NombreTabla(documento) for any other (`ovrgen FILE`). The page names its download so.
// Example: NombreTablaDescarga("vx4417-strawman.txt") == "OvrGen.csv",
// NombreTablaDescarga("guideline.txt") == "guideline.csv".
std::string NombreTablaDescarga(const std::string& documento);

// ClaveDeRuta: the spelling that two names of one file share when they differ only in "." folders
// and doubled separators, and where `windows` also in "\" for "/" and in the case of ASCII
// letters, as Windows' file names do. Names only: a ".." or a link may still make two keys one
// file.
// Example: ClaveDeRuta("./notes//a.csv", false) == "notes/a.csv",
// ClaveDeRuta("Notes\\A.CSV", true) == "notes/a.csv".
std::string ClaveDeRuta(const std::string& ruta, bool windows);

}  // namespace ovrgen
