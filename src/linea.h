// A line of the document, read once. One look at its bytes tells what the line rules, the
// warnings, the joining of wrapped elements and the preparation want to know of it: how it
// begins, its margin number and the padding before that number, how its text ends, and its huella.
// They all take this value, so none of them parses a margin number or a line's start again, and
// none can disagree with another about them.
//
// What a line means (a unit, a topic, an outcome) is still decided by the rules: this only
// describes the line.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "huella.h"

namespace ovrgen {

// How a line begins. The elements of a list are the bullet topic, the sub-item and the numbered
// outcome; the other kinds are what a line that continues an element, or no element at all, may
// begin with. Exactly one kind holds for each line, decided by its first bytes.
enum class Comienzo : std::uint8_t {
    Vacia,       // no byte at all
    Blanco,      // a byte up to 0x20: a blank, a tab, a page break (indentation, an empty line)
    Vineta,      // the bullet byte 0x95: a topic
    SubTema,     // "o ": a sub-item
    Resultado,   // one or more decimal digits, then ". ": a numbered outcome
    Corchete,    // "[": an hour annotation, a tier marker or a level tag
    Parentesis,  // "("
    Topicos,     // "Topics:": a unit's topics heading
    Minuscula,   // an ASCII small letter that does not open a sub-item
    Otro,        // anything else: a capital, a digit that opens no outcome, another byte
};

// The end of a line: where its text ends, and the margin number after it. The margin number is
// the run of decimal digits that ends the line when a blank or a tab stands before it (blanks and
// tabs after it do not count); a line that is only digits has none, as nothing stands before
// them. The text is the line without the margin number and without the blanks and tabs before
// and after it.
// Example: for "1. Explain it.   231 " the text is "1. Explain it.", the margin number "231", and
//          the number is padded (more than one blank before it).
struct FinDeLinea {
    std::size_t finTexto = 0;      // the text is the line's first finTexto bytes
    std::size_t inicioMargen = 0;  // the margin number starts here...
    std::size_t finMargen = 0;     // ...and ends here; inicioMargen == finMargen when there is none

    bool TieneMargen() const { return finMargen > inicioMargen; }
    // More than one blank or tab between a text and its margin number: layout-keeping text pads
    // the number far to the right, and those blanks would stay in names and descriptions.
    bool Relleno() const { return TieneMargen() && finTexto > 0 && inicioMargen - finTexto > 1; }
};

// The end of `linea`, as FinDeLinea describes it. It reads the line from its end, and only as far
// as the margin number and the blanks around it go.
FinDeLinea LeerFin(std::string_view linea);

struct Linea {
    std::string_view texto;  // the whole line as read, without its line end
    // HuellaDe(texto), taken once for all the rules: with each rule taking the huella of the line
    // itself, one conversion of 2 MB generated documents took (before the advice's round was added)
    // 135.0 against 109.2 million instructions on the guideline mix and 160.0 against 132.3 million
    // on the outcome-heavy mix (callgrind), 24 % and 21 % more.
    Huella huella = 0;
    Comienzo comienzo = Comienzo::Vacia;
    bool unidad = false;  // a "/" among its first four bytes: what a unit header begins with
    FinDeLinea fin;

    // The text without the margin number and the blanks and tabs around it.
    std::string_view Texto() const { return texto.substr(0, fin.finTexto); }
    std::string_view Margen() const {
        return texto.substr(fin.inicioMargen, fin.finMargen - fin.inicioMargen);
    }
    // Its text's last byte, or 0 for a line without text.
    char Final() const { return fin.finTexto > 0 ? texto[fin.finTexto - 1] : '\0'; }
    // Whether the byte `c` occurs in the line; `c` must be one of the bytes that have a bit of the
    // huella (huella.h), so that the answer is exact.
    bool Tiene(char c) const {
        assert(HuellaDeByte(c) != 0);
        return (huella & HuellaDeByte(c)) != 0;
    }
    // A topic, a sub-item or a numbered outcome.
    bool EsElemento() const {
        return comienzo == Comienzo::Vineta || comienzo == Comienzo::SubTema ||
               comienzo == Comienzo::Resultado;
    }
};

// EsCabeceraDeUnidad: whether the unit header rule takes `texto`: a "/" among its first four bytes
// («SE/Software Design»). The line's one look (LeerLinea) and the layout of a PDF's elements
// (elementos_pdf.h) both ask it.
inline bool EsCabeceraDeUnidad(std::string_view texto) {
    return texto.substr(0, 4).find('/') != std::string_view::npos;
}

// The one look at `linea`.
// Example: LeerLinea("12. Compare two designs. [Evaluation] 340") begins as Comienzo::Resultado,
//          has the margin number "340" and ends its text with "]".
Linea LeerLinea(std::string_view linea);

// How `linea` begins, from its first bytes.
Comienzo ComienzoDe(std::string_view linea);

}  // namespace ovrgen
