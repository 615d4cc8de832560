// The page's layout of a PDF's text in lines (web/lineas_pdf.js), on pieces as PDF.js gives them:
//
//     node tests/browser/lineas_pdf_test.js
//
// Each case is a few pages of pieces and the text they must give. Exit status 0 when every case
// passes, 1 when one fails.
"use strict";

const path = require("path");
const { LineasPdf } = require(path.join(__dirname, "..", "..", "web", "lineas_pdf.js"));

// A piece of text at (x, y) on the page, `ancho` wide, in a font 10 high: every letter is 5 wide,
// so the document's average letter is 5 wide as long as `ancho` is left out.
function P(str, x, y, ancho) {
  return { str: str, transform: [10, 0, 0, 10, x, y], width: ancho ?? 5 * str.length, height: 10 };
}

const casos = [
  {
    nombre: "pieces on one baseline, in any order, make one line ordered by x",
    paginas: [[P("Topics:", 100, 700), P("SE/Software Design", 100, 720), P("10", 400, 720)]],
    texto: "SE/Software Design 10\nTopics:\n\f",
  },
  {
    nombre: "baselines within a small part of the height are one line",
    paginas: [[P("Design", 100, 700), P("Rules", 140, 701.5), P("Other", 100, 690)]],
    texto: "Design Rules\nOther\n\f",
  },
  {
    nombre: "touching pieces are joined without a blank, a gap gives one blank",
    paginas: [[P("Go-Back", 100, 700), P("-N", 135, 700), P("and", 160, 700)]],
    texto: "Go-Back-N and\n\f",
  },
  {
    nombre: "a blank inside a piece is not doubled by a gap",
    paginas: [[P("Design ", 100, 700), P("rules", 140, 700)]],
    texto: "Design rules\n\f",
  },
  {
    nombre: "blank pieces and end-of-line markers are left out",
    paginas: [[P("A", 100, 700), { str: "", transform: [1, 0, 0, 1, 0, 0], width: 0, height: 0,
                                    hasEOL: true }, P("   ", 120, 700), P("B", 140, 700)]],
    texto: "A B\n\f",
  },
  {
    nombre: "indentation from the document's left edge, in average letters",
    paginas: [[P("• Topic", 100, 700), P("o Sub-topic", 120, 690)], [P("1. Outcome", 110, 700)]],
    texto: "• Topic\n    o Sub-topic\n\f  1. Outcome\n\f",
  },
  {
    nombre: "a margin number at the right edge ends the nearest line, even a little off it",
    paginas: [[P("Topics:", 100, 700), P("12", 500, 698.5), P("Outcomes:", 100, 686),
               P("13", 500, 686)]],
    texto: "Topics: 12\nOutcomes: 13\n\f",
  },
  {
    nombre: "a number alone that is not at the right edge is no margin number",
    paginas: [[P("Topics:", 100, 700), P("3", 140, 696), P("Outcomes: here", 100, 680)]],
    texto: "Topics:\n        3\nOutcomes: here\n\f",
  },
  {
    nombre: "a margin number with no line near it is a line of its own",
    paginas: [[P("Topics:", 100, 700), P("7", 500, 600)]],
    texto: "Topics:\n" + " ".repeat(80) + "7\n\f",
  },
  {
    nombre: "after a line number in the left margin the text keeps its column",
    paginas: [[P("12", 50, 700), P("• Topic", 100, 700), P("13", 50, 690),
               P("wrapped on", 120, 690)]],
    texto: "12        • Topic\n13            wrapped on\n\f",
  },
  {
    nombre: "pages end with a form feed, so the next page's first line begins with it",
    paginas: [[P("Header", 100, 800), P("Body", 100, 700)], [P("Header", 100, 800)], []],
    texto: "Header\nBody\n\fHeader\n\f\f",
  },
  {
    nombre: "no page gives no text, pages without text give their form feeds",
    paginas: [[], []],
    texto: "\f\f",
  },
  {
    // Spread as arguments (Math.min(...pieces)), this many pieces overflow the stack.
    nombre: "a page of 300,000 pieces gives its lines",
    paginas: [
      Array.from({ length: 300000 }, (_, k) => P("w", 100 + 10 * (k % 2), 9e6 - 20 * (k >> 1))),
    ],
    texto: "w w\n".repeat(150000) + "\f",
  },
];

let fallos = 0;
for (const caso of casos) {
  let texto;
  try {
    texto = LineasPdf(caso.paginas);
  } catch (error) {
    texto = "threw " + error;
  }
  if (texto === caso.texto) {
    console.log("ok   " + caso.nombre);
  } else {
    fallos++;
    const corto = (t) => JSON.stringify(t.length > 300 ? t.slice(0, 300) + "..." : t);
    console.log("FAIL " + caso.nombre + "\n  got      " + corto(texto) +
                "\n  expected " + corto(caso.texto));
  }
}
console.log(`${casos.length - fallos} of ${casos.length} cases pass`);
process.exit(fallos === 0 ? 0 : 1);
