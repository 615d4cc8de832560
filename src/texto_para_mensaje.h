// Text that comes from outside the program, as it may stand in a message for the user: a document's
// own words quoted in a warning, another program's words in a failure. The console writes such a
// message to a terminal and the page shows the same one, decoded as UTF-8; so the text is turned
// into UTF-8, and every character that a terminal could take for a command (an escape sequence
// clears the screen, retitles the window or worse) is shown as an escape instead: "\x" and the
// byte's value in two upper-case hexadecimal digits, as C and most tools write it. A backslash of
// the text itself stays as it is: the messages are read by people, and a document whose words hold
// a literal "\x1B" is rarer than one that quotes a path.
#pragma once

#include <string>
#include <string_view>

namespace ovrgen {

// TextoParaMensaje: `bytesWindows1252`, text as the converter reads every document, in UTF-8, with
// the C0 controls (0x00 to 0x1F: tab and line ends too, since a message is one line), DEL (0x7F)
// and the five bytes that Windows-1252 gives no character (0x81, 0x8D, 0x8F, 0x90, 0x9D, which
// Latin-1 reads as C1 controls) shown as escapes.
// Example: TextoParaMensaje("\x93" "Go\x1B[2J\x94") == "\u201CGo\\x1B[2J\u201D", that is
// “Go\x1B[2J” in UTF-8.
std::string TextoParaMensaje(std::string_view bytesWindows1252);

// Utf8ParaMensaje: `bytes`, text meant as UTF-8 (pdftotext's words, a file name on POSIX), with
// its valid characters as they are but the controls: C0, DEL and the C1 range (U+0080 to U+009F,
// whose two bytes are both shown), and each byte that begins no valid UTF-8 sequence, all shown
// as escapes.
// Example: Utf8ParaMensaje("caf\xC3\xA9 \xE9\x07") == "caf\xC3\xA9 \\xE9\\x07", that is
// café \xE9\x07.
std::string Utf8ParaMensaje(std::string_view bytes);

// NombreParaMensaje: a file name as the system gave it, in a message: on POSIX (`windows` false)
// as Utf8ParaMensaje shows it; on Windows, where a name is in the system's code page, with its
// bytes from 0x80 on as they are and only C0 controls and DEL (which no Windows name holds) as
// escapes.
// Example: NombreParaMensaje("a\x1B[2J.pdf", false) == "a\\x1B[2J.pdf".
std::string NombreParaMensaje(std::string_view nombre, bool windows);

}  // namespace ovrgen
