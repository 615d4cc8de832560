// Windows-1252, the converter's own encoding, as characters: the one table of its bytes 0x80 to
// 0x9F, where Latin-1 has control codes, read both ways. The writing of a prepared document, the
// UTF-8 table (--utf8) and the messages that quote a document all read it here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ovrgen {

// Utf8DeWindows1252: `bytes` read as Windows-1252 and written in UTF-8, byte for byte, so that a
// text cut anywhere gives, piece by piece, the same UTF-8 as whole. The bytes 0x80 to 0x9F are
// Windows-1252's characters there (0x93 U+201C, 0x95 U+2022); the five bytes it leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number (U+0081 ...),
// as Windows itself and a browser's TextDecoder("windows-1252") read them, so the page and
// `ovrgen --utf8` show a table alike and no byte is lost; every other byte is the character of
// its number (Latin-1).
// Example: Utf8DeWindows1252("Caf\xE9 \x95") == "Caf\xC3\xA9 \xE2\x80\xA2".
std::string Utf8DeWindows1252(std::string_view bytes);

// CodigoWindows1252: the character that `byte` stands for in Windows-1252, as a code point; -1 for
// the five bytes that it gives none (0x81, 0x8D, 0x8F, 0x90, 0x9D).
// Example: CodigoWindows1252(0x93) == 0x201C, CodigoWindows1252(0xE9) == 0xE9.
std::int32_t CodigoWindows1252(unsigned char byte);

// ByteWindows1252: the byte from 0x80 to 0x9F that stands for `codigo` in Windows-1252; -1 for a
// code point that none of them stands for.
// Example: ByteWindows1252(0x2022) == 0x95, ByteWindows1252(0xE9) == -1.
int ByteWindows1252(char32_t codigo);

}  // namespace ovrgen
