// File names quoted for the console they are pasted into, both forms on every build. That the POSIX
// form gives the name back through a real shell is checked end to end (e2e/pasteable_advice.py).
#include "comillas_shell.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ovrgen {
namespace {

// No word: the name cannot be given safely.
const std::optional<std::string> kNinguna = std::nullopt;

TEST(CitarParaConsola, QuotesOnlyWhatTheConsoleWouldTakeForSyntax) {
    struct Caso {
        std::string nombre;
        std::optional<std::string> posix;
        std::optional<std::string> windows;
    };
    const Caso casos[] = {
        {"guideline.txt", "guideline.txt", "guideline.txt"},
        {"notes/v1.2/guide_2024+draft,final@home:x.txt",
         "notes/v1.2/guide_2024+draft,final@home:x.txt",
         "\"notes/v1.2/guide_2024+draft,final@home:x.txt\""},
        {"C:\\notes\\guide.txt", "'C:\\notes\\guide.txt'", "C:\\notes\\guide.txt"},
        {"my guideline 2024.txt", "'my guideline 2024.txt'", "\"my guideline 2024.txt\""},
        {"-draft.txt", "./-draft.txt", ".\\-draft.txt"},
        {"-my draft.txt", "'./-my draft.txt'", "\".\\-my draft.txt\""},
        {"it's.txt", "'it'\\''s.txt'", "\"it's.txt\""},
        {"''", "''\\'''\\'''", "\"''\""},
        {"$HOME.txt", "'$HOME.txt'", "$HOME.txt"},
        {"`date`.txt", "'`date`.txt'", "\"`date`.txt\""},
        {"*.txt", "'*.txt'", "\"*.txt\""},
        {"a?[b].txt", "'a?[b].txt'", "\"a?[b].txt\""},
        {"~guide.txt", "'~guide.txt'", "~guide.txt"},
        {"a;b|c&d>e<f(g)h^i!j=k,l.txt", "'a;b|c&d>e<f(g)h^i!j=k,l.txt'",
         "\"a;b|c&d>e<f(g)h^i!j=k,l.txt\""},
        {"#1 {x}.txt", "'#1 {x}.txt'", "\"#1 {x}.txt\""},
        {"say \"hi\".txt", "'say \"hi\".txt'", kNinguna},
        {"100%.txt", "100%.txt", kNinguna},
        {"%PATH%.txt", "%PATH%.txt", kNinguna},
        {"", "''", "\"\""},
        // Beyond ASCII: UTF-8 on POSIX, the code page's bytes on Windows.
        {"caf\xC3\xA9.txt", "caf\xC3\xA9.txt", "caf\xC3\xA9.txt"},
        {"caf\xE9.txt", kNinguna, "caf\xE9.txt"},
        {"caf\xC3\xA9 2.txt", "'caf\xC3\xA9 2.txt'", "\"caf\xC3\xA9 2.txt\""},
        // Controls never reach a command: a line end would end it, an escape drive the terminal.
        {"two\nlines.txt", kNinguna, kNinguna},
        {"tab\t.txt", kNinguna, kNinguna},
        {"esc\x1B[2J.txt", kNinguna, kNinguna},
        {"del\x7F.txt", kNinguna, kNinguna},
        {"c1\xC2\x9B.txt", kNinguna, "c1\xC2\x9B.txt"},
        {std::string("nul\0.txt", 8), kNinguna, kNinguna},
        // A backslash before the closing quote would escape it for the program's C runtime.
        {"a folder\\", "'a folder\\'", kNinguna},
        {"folder\\", "'folder\\'", "folder\\"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CitarParaConsola(c.nombre, false), c.posix) << "POSIX: " << c.nombre;
        EXPECT_EQ(CitarParaConsola(c.nombre, true), c.windows) << "Windows: " << c.nombre;
    }
}

}  // namespace
}  // namespace ovrgen
