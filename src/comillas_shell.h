// A file name as a word of a command that the user is told to run: the advice to prepare a
// document, the pdftotext command for a PDF given as text, the example of --prepare's refusal to
// write over its input. Such a command must do what it says when pasted as it stands, so each name
// in it is quoted for the console it is pasted into: a POSIX shell, or cmd.exe on Windows.
//
// A name that no quoting can carry safely gives no command at all (the caller then says what to do
// in words): on POSIX, a name with a control character or bytes that are not UTF-8, since the one
// quoting that could hold them, $'...', is unknown to dash, Debian's /bin/sh, which would take it
// for another name; and printed raw they would reach the terminal. On Windows, a name with a
// control character (which no Windows name holds), a '"' (likewise), or a '%', which cmd.exe
// expands inside quotes too ("%PATH%" is the value of PATH) and which the two names of a command
// could pair; and a name ending in a backslash inside quotes, where the C runtime of the program
// run would read "\"" as a quote of the name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ovrgen {

// The console of the build: the Windows program's users paste into cmd.exe, every other's into a
// POSIX shell. The page (WebAssembly) shows the POSIX form.
#ifdef _WIN32
inline constexpr bool kConsolaWindows = true;
#else
inline constexpr bool kConsolaWindows = false;
#endif

// Why a message gives no command for a file, in its words: CitarParaConsola found no safe word.
inline constexpr std::string_view kSinComillas = "its name cannot be quoted safely in a command";

// CitarParaConsola: `nombre`, a file name, as one word of a command for a POSIX shell (`windows`
// false) or cmd.exe (`windows` true) that gives the program run exactly `nombre` (or the same file,
// when it begins with "-"), and never expands, redirects or runs anything; nullopt when no such
// word is safe (above).
//   - a name that begins with "-", which the program would take for an option, gets "./" (".\" on
//     Windows) before it; "-" alone, standard input, is the caller's to say in words;
//   - POSIX: a name of letters, digits and "_ . / - + , : @ %" only (bytes of UTF-8 characters
//     beyond ASCII count as letters) stays as it is; any other is put between single quotes, each
//     "'" in it written as '\'' (close, an escaped quote, open again);
//   - Windows: a name of letters, digits and "_ . \ / - + : @ # $ ~" only (and bytes from 0x80 on,
//     characters of the system's code page) stays as it is; any other (blanks, or one of cmd's
//     & | < > ^ ( ) , ; = ! or the C runtime's * ?) is put between double quotes, inside which
//     cmd.exe takes them as they are (with delayed expansion off, cmd.exe's default, for "!").
// Example: CitarParaConsola("my guideline.txt", false) == "'my guideline.txt'",
// CitarParaConsola("it's.txt", false) == "'it'\\''s.txt'",
// CitarParaConsola("-draft.txt", true) == ".\\-draft.txt",
// CitarParaConsola("a&b.txt", true) == "\"a&b.txt\"".
std::optional<std::string> CitarParaConsola(std::string_view nombre, bool windows);

}  // namespace ovrgen
