// EliminarNumeros: removes margin line numbers and list numbers near a base number `Numero` from
// a description.
//
// The rule. Every integer i from Numero - 5 to Numero + 74 (80 numbers, worked out in 64 bits so
// that any base is safe) is tried in ascending order and, on the text as the step before left it:
//   a. (only when Numero > 1) the first " <i>" is removed;
//   b. the first "<i>. " is removed;
//   c. (only when Numero > 1) the first "<i>" is removed unless "(" or a digit stands before it.
// Then the first "  " becomes " ", and a leading "1" is dropped. A match has no boundary test at
// its end, so a number may be cut out of a longer one: that is the converter's defined output.
//
// How it is done. Each of those occurrences starts with a digit, or with the minus sign of a
// negative i, so only an i whose text stands in one of the text's digit runs can match. One scan
// reads the runs and marks each i of the window that a run holds (with the run's minus sign before
// it, and with base 1 only when ". " follows); only the marked i are tried, in ascending order,
// each with the three plain first-occurrence searches. A removal brings the bytes on both sides of
// the cut together, which can make a number that was not there (two runs joined, a sign or a ". "
// brought next to a run), so the runs around every cut are marked again, and a number made that way
// is still tried when its turn comes. The cost follows the digits of the text, not the 80 numbers
// of the window: with the rule done literally instead, all 80 numbers with the three searches each,
// one conversion of 2 MB generated documents took (before the advice's round was added) 23 times
// the instructions (callgrind), 2514 against 109.2 million on the guideline mix, 3093 against 132.3
// million on the outcome-heavy mix.
//
// Example, base 120 (window 115 to 194), "121 Write it (2 pages). 122": the runs are 121, 2 and
// 122, which mark 121 and 122 only. i = 121: step c removes "121" at position 0; i = 122: step a
// removes " 122". Nothing else is searched. The result is " Write it (2 pages)."
#pragma once

#include <cstdint>
#include <string>

namespace ovrgen {

// The stripping of a text given by value; the result is returned.
std::string EliminarNumeros(std::string Cadena, std::int32_t Numero);

}  // namespace ovrgen
