// What a document is, told from its bytes once: empty, a PDF file, other binary data, UTF-16,
// UTF-8 or Windows-1252 text. The conversion warns about what is not Windows-1252, --prepare
// refuses what is not text, and the web page shows the same sentences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ovrgen {

enum class ClaseDocumento {
    Vacio,        // no byte at all
    Pdf,          // starts with "%PDF-": a PDF file itself, not its text
    Binario,      // other data that is not text (see ExamenClase)
    Utf16,        // UTF-16 text, with or without a byte-order mark
    Utf8,         // UTF-8 text with a byte-order mark, or valid UTF-8 with a character of 2+ bytes
    Windows1252,  // anything else: the converter's own input
};

enum class Utf16SinMarca { No, LittleEndian, BigEndian };

// The bytes at the start of a document that tell UTF-16 and binary data from text.
inline constexpr std::size_t kVentanaClase = std::size_t{1} << 16;

// Tells the class of a document handed over in pieces of any size, cut anywhere; Clase() is the
// class of the bytes given so far, so it is the document's once the last piece is in. In that
// order:
//   - Vacio: no byte;
//   - Pdf: the first five bytes are "%PDF-";
//   - Utf16: a byte-order mark (FF FE or FE FF) first; or, in the first kVentanaClase bytes, NUL
//     bytes of which at least nine in ten are the zero halves of ASCII characters in one byte
//     order (a NUL at an odd offset after a byte from 0x01 to 0x7F, or one at an even offset
//     before such a byte), those halves being at least one byte in four (half the characters
//     ASCII): text in UTF-16 without a mark, such as a guideline, has them between its letters;
//   - Binario: NUL bytes and control bytes (those below 0x20 but tab, line feed, vertical tab,
//     form feed and carriage return) making up more than one byte in 32 of the first
//     kVentanaClase bytes: an image, an archive, a word processor's file. A stray NUL in a text
//     leaves it text;
//   - Utf8: the UTF-8 byte-order mark first, or the whole document valid UTF-8 (no overlong form,
//     surrogate, code beyond U+10FFFF or sequence cut short) with at least one character of
//     several bytes;
//   - Windows1252: anything else.
// Only the window is looked at for NUL and control bytes; the UTF-8 check reads on until the first
// byte that is no UTF-8, which in a Windows-1252 document is its first bullet or curly quote.
class ExamenClase {
public:
    void Agregar(std::string_view trozo);
    ClaseDocumento Clase() const;
    // For a document of class Utf16 without a byte-order mark, its byte order; otherwise No.
    Utf16SinMarca OrdenSinMarca() const;

private:
    void VerVentana(std::string_view trozo);
    void VerUtf8(std::string_view trozo);

    std::uint64_t bytes_ = 0;  // given so far
    std::string inicio_;       // the first five bytes
    // In the window: NUL bytes, those that are the zero half of an ASCII character in UTF-16
    // little-endian and big-endian order, and control bytes.
    std::size_t nul_ = 0;
    std::size_t mitadesLE_ = 0;
    std::size_t mitadesBE_ = 0;
    std::size_t control_ = 0;
    unsigned char anterior_ = 0;  // the byte before the piece's first
    // UTF-8: valid so far, a character of several bytes seen, and of the character begun, how
    // many bytes are still to come and the range of the next one.
    bool utf8Valido_ = true;
    bool utf8Multibyte_ = false;
    int faltan_ = 0;
    unsigned char desde_ = 0x80;
    unsigned char hasta_ = 0xBF;
};

// The class of a document held whole.
ClaseDocumento ClaseDe(std::string_view documento);

// How a document's bytes are UTF-16 without a byte-order mark, by the rule of ExamenClase: not at
// all, or in one byte order, told by which side of its ASCII characters their zero halves stand.
// --prepare reads a document so, and the conversion warns of the same ones.
Utf16SinMarca Utf16SinMarcaDe(std::string_view documento);

// The one English sentence about a document of class `clase` named `nombre` ("-": standard input),
// without the start of a warning line and without a line end; empty for Vacio and Windows1252.
// For a PDF it ends with the pdftotext command that makes the text file, `nombre` with its
// extension ".txt" (or, when that is `nombre` itself, "-text.txt"), the names quoted for the
// console (comillas_shell.h); when they cannot be, it names pdftotext -layout without them.
// Example: FraseClase(ClaseDocumento::Pdf, "doc.pdf") == "doc.pdf is a PDF file, not its text:
// use its text instead, made by: pdftotext -layout doc.pdf doc.txt".
std::string FraseClase(ClaseDocumento clase, std::string_view nombre);

// Whether --prepare makes a document of this class what the converter reads (UTF-16, UTF-8).
bool PrepararloAyuda(ClaseDocumento clase);

// Whether a document of this class is no text at all (a PDF, binary data): --prepare refuses it,
// and preparing is not advised.
bool NoEsTexto(ClaseDocumento clase);

// --prepare's refusal of a document that is no text: the line for standard error, "ovrgen: " and
// the sentence without a line end, or empty when the document is text.
std::string LineaRechazoPreparacion(std::string_view documento, std::string_view nombre);

}  // namespace ovrgen
