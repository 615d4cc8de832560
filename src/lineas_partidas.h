// Wrapped elements: a PDF-to-text tool keeps the page's lines, so a long bullet topic, sub-item or
// numbered outcome goes on over the next line, often with its level tag on that line, or half of
// a two-level tag. The line rules see one line at a time, so the part on the next line loses its
// element: the level is lost and the rest makes a bogus row, or none.
//
// Here is the one rule that tells such a continuation, and the joining of it, as pure functions
// over lines read once (linea.h). `ovrgen --prepare --join-wrapped` joins with them (preparar.h),
// and the warnings count with the same rule (avisos.h).
//
// An element is a line that begins with the bullet byte 0x95 (a topic), with "o " (a sub-item) or
// with digits and ". " (a numbered outcome) (Linea::EsElemento), or a line already joined to one. A
// line continues the element on the line directly before it when one of these holds:
//   1. it begins with an ASCII small letter, not with the sub-item's "o ", and the element's text
//      does not end with ".", "]" or ")" (a ")" that closes a formula, as in «in O(1)», or that
//      closes nothing, as in «1) records, 2)», does not count: Cerrado; nor does the "." of
//      «e.g.» or «i.e.»: Terminado);
//   2. the element is a numbered outcome whose text does not end with "]", nor with a ")" that
//      counts unless the line begins with "[", and the line begins with "[" or "(" and holds
//      neither "Core-Tier" nor "Elective" (a level tag put on the next line, maybe after a
//      remark, «(naïve)» then «[Evaluation]»; a tier marker or hour annotation is no part of an
//      outcome);
//   3. the element's last "[" (or "(") is still open, the line holds a "]" (or ")") and is no
//      element itself: a tag cut in two, as «[Application,» then «Evaluation]». An element's own
//      line that happens to close the bracket («2. Explain it (knowledge)» after «1. See (the
//      notes») keeps its row;
//   4. it begins with a capital, a digit or another byte (Comienzo::Otro), is no unit header, no
//      heading (a text that ends with ":") and not a number alone, the element's text does not
//      end with ".", "]" or ")", and the line follows the element directly, or across a page
//      break when the line itself ends with ".", "]" or ")" and its text is found on no other
//      line (a running header that was not recognised ends with none of them, or recurs), or across empty lines when the element stops in the
//      middle of its sentence (Inconcluso: justified text through some tools puts an empty line
//      between the wrapped lines), or across empty lines and numbers alone when the element is
//      an outcome without its level tag and the line ends with one, a "[" in it and a "]" last
//      (a number that ends the outcome's line, «in 2» of «pages of 4 KiB and 2», hides where its
//      sentence stops): «4. Compare Go-Back-N and» then «Selective Repeat. [Evaluation]»;
//   5. where the layout is known (Disposicion: --prepare on layout-keeping text), the line
//      stands indented past the element's bullet or number, directly below it or across a page
//      break, is no element, unit header, heading, number alone or tier marker, and the
//      element's text does not end with "]" (a level tag ends an outcome): «2. Describe it, e.g.»
//      then «   Dijkstra-style paths. [Knowledge]», «• Tests in O(n log n)» then
//      «   time and O(1) space». The layout only adds joins, so the text once prepared, without
//      its indentation, joins the same again;
//   6. the element is a bullet alone, and the line could go on with a capital (case 4), across
//      empty lines too: «•», then, after a page's furniture, «“Classic” objects».
// Empty lines (without a byte) between an element and its continuation are looked past: a
// page break leaves them, and the running header and footer that --prepare empties.
// The joined text is the element's text, one blank (none after a "-"), the line's text, and then
// the line's margin number, or the element's when the line has none. A level tag cut by a hyphen,
// «[Applica-» then «tion]», is made whole: the hyphen inside an open "[" goes when a small letter
// follows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "linea.h"

namespace ovrgen {

// What the rule needs to know of an element, taken from its line and updated with each line
// joined to it, so that no element's text has to be kept or read again.
struct Elemento {
    bool resultado = false;                              // a numbered outcome
    char final = '\0';                                   // the last byte of its text
    bool corcheteAbierto = false;                        // its last "[" has no "]" after it
    bool parentesisAbierto = false;                      // its last "(" has no ")" after it
    std::size_t sangria = static_cast<std::size_t>(-1);  // its column, when the layout is known
    // The byte before its last "(", '\0' when there is none: a "("
    // right after a letter or a digit opens a formula, «O(n log n)», and the ")" that closes it
    // does not end the element as a remark's or a tag's, «(naïve)», does.
    char antesDelParentesis = '\0';
    bool soloVineta = false;  // its text is the bullet byte alone
    // Its text's last kCola bytes (fewer when it is shorter, '\0' before them): «e.g.» and «i.e.»
    // end with a "." that does not end the element, and a last word such as «and» leaves it
    // unfinished (Inconcluso).
    static constexpr std::size_t kCola = 8;
    char cola[kCola] = {};
};

// Whether `elemento` ends with a full stop: a ".", but for that of «e.g.» or «i.e.».
bool Terminado(const Elemento& elemento);

// Whether `elemento` stops in the middle of its sentence: its text ends with a hyphen or a comma,
// or with a word that no topic or outcome ends with («and», «of», «the», «such as»...), and no
// "[" is left open (a level tag cut in two is case 3's). Its next
// line with text goes on with it even past empty lines (case 4).
bool Inconcluso(const Elemento& elemento);

// Whether `elemento` ends with "]", or with a ")" that closes a remark or a tag: it has come to
// its end, and a small letter or a capital on the next line does not continue it.
bool Cerrado(const Elemento& elemento);

// What the pages tell of a line, where the text still has them (--prepare, before it takes off
// the page breaks and empties the running headers and footers).
struct Disposicion {
    bool trasSalto = false;  // a page break stands between it and the last line with text
    std::size_t sangria = static_cast<std::size_t>(-1);  // the column of its text, if known
    // Its text, digits aside, stands on another line of the document too: after a page break,
    // a running header that was not taken off («Algorithms and Complexity (AL)»).
    bool repetida = false;
};

// The element that `linea`, which must be one (Linea::EsElemento), opens.
Elemento ElementoDe(const Linea& linea);

// A line without a byte: the rule looks past it.
inline bool EsVacia(const Linea& linea) { return linea.texto.empty(); }

// Whether `linea` continues `elemento`, by the six cases at the top of this file. Never true for
// a line that is an element itself.
// Example: for the element of "1. Explain the use of big O 231", the line "notation. 232"
//          continues it (1); so does "[Knowledge] 232" after "1. Explain big O notation. 231"
//          (2), and "Evaluation] 232" after "1. Compare two designs. [Application, 231" (3);
//          "o Coupling 14" after "\x95 Cohesion 13" does not.
// `directa` tells that the line follows the element's last line directly; `disposicion` is what
// the pages tell of the line (cases 4 and 5 ask for these).
bool ContinuaElemento(const Elemento& elemento, const Linea& linea, bool directa = true,
                      const Disposicion& disposicion = {});

// `elemento` once `linea` is joined to it.
Elemento Continuar(const Elemento& elemento, const Linea& linea);

// Appends the continuation `linea` to `textoElemento`: one blank, none when the text ends with
// "-", then the line's text (Linea::Texto). The margin number is not appended. A hyphen after a
// letter inside an open "[" goes when the line begins with a small letter: a level tag cut in two.
// Example: "\x95 Trade-" joined with "offs of design 14" gives "\x95 Trade-offs of design";
//          "1. Use it. [Applica-" with "tion] 15" gives "1. Use it. [Application]".
void AgregarContinuacion(std::string& textoElemento, const Linea& linea);

// The rule over a document's lines in order. Each line is shown once to Continua, which tells
// whether it continues the element before it (the element's line, joined to the lines that
// continued it so far); a line that does not becomes the element that the next line may
// continue, when it is one. An empty line continues nothing and ends nothing.
class ElementosPartidos {
public:
    bool Continua(const Linea& linea, const Disposicion& disposicion = {});
    // How many lines have continued the current element: 1 right after its first continuation.
    std::size_t Continuaciones() const { return continuaciones_; }
    // The element's line, counted from 1 among the lines shown to Continua.
    std::size_t LineaDelElemento() const { return lineaElemento_; }
    // Whether an element waits for the next line, which may continue it.
    bool HayElemento() const { return hayElemento_; }

private:
    bool hayElemento_ = false;
    Elemento elemento_;
    std::size_t continuaciones_ = 0;
    std::size_t vacias_ = 0;  // empty lines since the element's last line
    std::size_t numero_ = 0;
    std::size_t lineaElemento_ = 0;
};

// A list label alone on its line: the bullet byte 0x95, the sub-item's "o" or an outcome's
// number («12.»), with no text but maybe a margin number. A PDF-to-text tool without its layout
// mode puts a word processor's list label on a line of its own and the item's text on a later one.
// Example: "\x95", "o 14" and "12." are labels alone; "12. Explain it." and "ok" are not.
bool EsEtiquetaSola(const Linea& linea);

// Whether a list label alone looks past `linea` to its text: a line without text, or a number
// alone (a line number that the PDF-to-text tool put on a line of its own).
bool EtiquetaPasaDeLargo(const Linea& linea);

// Whether `linea`, the first line after a list label alone that it does not look past, is the
// label's text: it opens nothing of its own (no element, unit header, topics heading, tier marker
// or hour annotation, heading that ends with ":", or label alone). --prepare puts such a text
// after its label, and the warnings tell the labels whose text it cannot put back.
// Example: after "1.", "Explain big O notation. [Knowledge]" is its text; "\x95 Cohesion" is not.
bool EsTextoDeEtiqueta(const Linea& linea);

// `texto` (lines ended by CR LF, the last one maybe without) with every element put back on one
// line: each continuation is joined to its element's line, which then ends in the margin number
// of its last line that has one, and the continuation's own line is left empty, its line end
// kept. So the number of lines stays the same and every row keeps the line number it has in the
// user's file. Lines of an element that nothing continues, and all other lines, stay byte for
// byte as they are. `disposiciones`, when given, tells of each line, in order, what the pages
// told of it.
// Example: "1. Explain big O notation. 40\r\n[Knowledge] 41\r\n" gives
//          "1. Explain big O notation. [Knowledge] 41\r\n\r\n".
std::string UnirLineasPartidas(std::string_view texto,
                               const std::vector<Disposicion>* disposiciones = nullptr);

}  // namespace ovrgen
