// Wrapped elements: a PDF-to-text tool keeps the page's lines, so a long bullet topic, sub-item or
// numbered outcome goes on over the next line, often with its level tag on that line, or half of
// a two-level tag. The line rules see one line at a time, so the part on the next line loses its
// element: the level is lost and the rest makes a bogus row, or none.
//
// Here is the one rule that tells such a continuation, and the joining of it, as pure functions
// over lines given without their line ends. `ovrgen --prepare --join-wrapped` joins with them
// (preparar.h); the warnings can count with the same rule.
//
// An element is a line that begins with the bullet byte 0x95 (a topic), with "o " (a sub-item) or
// with digits and ". " (a numbered outcome), or a line already joined to one. A line continues
// the element on the line directly before it when one of these holds:
//   1. it begins with an ASCII small letter, not with the sub-item's "o ", and the element's text
//      does not end with ".", "]" or ")";
//   2. the element is a numbered outcome whose text does not end with "]" or ")", and the line
//      begins with "[" or "(" and holds neither "Core-Tier" nor "Elective" (a level tag put on
//      the next line; a tier marker or hour annotation is no part of an outcome);
//   3. the element's last "[" (or "(") is still open, the line holds a "]" (or ")") and is no
//      element itself: a tag cut in two, as «[Application,» then «Evaluation]». An element's own
//      line that happens to close the bracket («2. Explain it (knowledge)» after «1. See (the
//      notes») keeps its row.
// The joined text is the element's text, one blank (none after a "-"), the line's text, and then
// the line's margin number, or the element's when the line has none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ovrgen {

// Whether `linea` is a numbered outcome: one or more decimal digits, then ". ".
// Example: EsResultadoNumerado("3. Compare two designs.") is true, and false for "3.4 Designs".
inline bool EsResultadoNumerado(std::string_view linea) {
    std::size_t cifras = 0;
    while (cifras < linea.size() && linea[cifras] >= '0' && linea[cifras] <= '9') ++cifras;
    return cifras > 0 && linea.substr(cifras, 2) == ". ";
}

// Whether `linea` opens an element: it begins with the byte 0x95, with "o " or with one or more
// decimal digits followed by ". ".
// Example: EsElemento("12. Explain it 40") is true; EsElemento("12 Explain it") is false.
inline bool EsElemento(std::string_view linea) {
    if (linea.empty()) return false;
    if (linea[0] == '\x95') return true;
    if (linea.substr(0, 2) == "o ") return true;
    return EsResultadoNumerado(linea);
}

// The margin number of `linea`: the run of decimal digits that ends the line when a blank or a
// tab stands before it (blanks and tabs after it do not count); empty when there is none. A line
// that is only digits has no margin number: nothing stands before them.
// Example: NumeroDeMargen("1. Explain it 231") == "231"; NumeroDeMargen("R105") == "".
std::string_view NumeroDeMargen(std::string_view linea);

// The text of `linea`: the line without its margin number and without the blanks and tabs at its
// end. Always a prefix of `linea`.
// Example: TextoDeLinea("1. Explain it. [Knowledge] 231") == "1. Explain it. [Knowledge]".
std::string_view TextoDeLinea(std::string_view linea);

// Whether `linea` continues the element whose text (TextoDeLinea of its line, or the text joined
// so far) is `textoElemento`, by the three cases at the top of this file. `elementoEsResultado`
// says whether the element is a numbered outcome.
// Example: ContinuaElemento("1. Explain the use of big O", true, "notation. 232") is true (1);
//          ContinuaElemento("1. Explain big O notation.", true, "[Knowledge] 232") is true (2);
//          ContinuaElemento("1. Compare two designs. [Application,", true, "Evaluation] 232")
//          is true (3); ContinuaElemento("\x95 Cohesion", false, "o Coupling 14") is false.
bool ContinuaElemento(std::string_view textoElemento, bool elementoEsResultado,
                      std::string_view linea);

// Whether `linea` may continue some element, whatever it is: what the three cases ask of the line
// alone. False for nearly every line, so that the element's text is looked at only when this holds.
// Example: PuedeContinuar("notation. 232") is true; PuedeContinuar("\x95 Cohesion 14") is false.
bool PuedeContinuar(std::string_view linea);

// Appends the continuation `linea` to `textoElemento`: one blank, none when the text ends with
// "-", then TextoDeLinea(linea). The margin number is not appended.
// Example: "\x95 Trade-" joined with "offs of design 14" gives "\x95 Trade-offs of design".
void AgregarContinuacion(std::string& textoElemento, std::string_view linea);

// `texto` (lines ended by CR LF, the last one maybe without) with every element put back on one
// line: each continuation is joined to its element's line, which then ends in the margin number
// of its last line that has one, and the continuation's own line is left empty, its line end
// kept. So the number of lines stays the same and every row keeps the line number it has in the
// user's file. Lines of an element that nothing continues, and all other lines, stay byte for
// byte as they are.
// Example: "1. Explain big O notation. 40\r\n[Knowledge] 41\r\n" gives
//          "1. Explain big O notation. [Knowledge] 41\r\n\r\n".
std::string UnirLineasPartidas(std::string_view texto);

}  // namespace ovrgen
