// Whether two open streams are one file. --prepare writes on standard output, and a user who sends
// it to the very file being read (`ovrgen --prepare doc.txt > doc.txt`) has had that file emptied
// by the shell before the program starts; the program must notice and refuse, and only the files
// themselves can tell, never their names (a path can be spelt many ways, or be a link). Each
// platform asks in its own way, in a file of its own (mismo_archivo_posix.cpp,
// mismo_archivo_windows.cpp), and the build compiles the one of its platform.
#pragma once

#include <cstdio>

namespace ovrgen {

// Whether `a` and `b` are open on the same regular file (on Windows, the same disk file): on POSIX
// the same device and i-node, on Windows the same volume serial number and file index. False when
// either is no regular file, such as a terminal, a pipe or /dev/null, which a stream may share
// with another without harm, or when the system cannot tell.
// Example: MismoArchivo(stdin, stdout) is true for `ovrgen --prepare - < doc.txt > doc.txt`, and
// false at a terminal.
bool MismoArchivo(std::FILE* a, std::FILE* b);

}  // namespace ovrgen
