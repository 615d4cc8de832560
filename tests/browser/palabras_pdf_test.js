// The page's words of a PDF (web/palabras_pdf.js), on pieces as PDF.js gives them:
//
//     node tests/browser/palabras_pdf_test.js
//
// Each case is a page of pieces and the words they must give, each [text, xMin, yMin, xMax,
// yMax]; a few cases check the whole text that poppler's form takes. Exit status 0 when every
// case passes, 1 when one fails.
"use strict";

const path = require("path");
const { PalabrasPdf, PalabrasPagina } = require(
  path.join(__dirname, "..", "..", "web", "palabras_pdf.js"),
);

// The page of every case: A4, upright.
const kAlto = 842;
const kVista = [1, 0, 0, -1, 0, kAlto];
// The font of the pieces: ascent 0.8 and descent -0.2 of the size, so that a piece of size 10
// whose baseline stands at y (from the page's foot) fills from 842 - y - 8 to 842 - y + 2.
const kEstilos = { f1: { ascent: 0.8, descent: -0.2, vertical: false } };

// A piece of text at (x, y), size 10, `ancho` wide: each "a" is 5.56 wide and each blank 2.78
// (AnchoLetra), so that "aa aa" is 25.02 wide as long as `ancho` is left out.
function P(str, x, y, ancho, extra) {
  const porDefecto = Array.from(str, (c) => (c === " " ? 2.78 : 5.56)).reduce((a, b) => a + b, 0);
  return Object.assign(
    { str: str, transform: [10, 0, 0, 10, x, y], width: ancho ?? porDefecto, height: 10,
      fontName: "f1", hasEOL: false },
    extra,
  );
}

// The box of a word of size 10 on the baseline y, from x to x + ancho.
function W(texto, x, y, ancho) {
  return [texto, x, kAlto - y - 8, x + ancho, kAlto - y + 2];
}

const casos = [
  {
    nombre: "a piece without blanks is one word with the font's box",
    items: [P("Topics:", 100, 700, 38)],
    palabras: [W("Topics:", 100, 700, 38)],
  },
  {
    nombre: "a piece is cut at its blanks, each word placed by the widths of its characters",
    items: [P("aa aa", 100, 700)],
    palabras: [W("aa", 100, 700, 11.12), W("aa", 113.9, 700, 11.12)],
  },
  {
    nombre: "blanks at a piece's ends and runs of blanks give no empty word",
    items: [P("  aa   aa ", 100, 700, 100)],
    palabras: [["aa", 100 + 100 * 556 / 3892, 134, 100 + 100 * 1668 / 3892, 144],
               ["aa", 100 + 100 * 2502 / 3892, 134, 100 + 100 * 3614 / 3892, 144]],
  },
  {
    nombre: "pieces that touch on one baseline are one word, as poppler joins them",
    items: [P("Go-Back", 100, 700, 40), P("-N", 140, 700, 10), P("and", 152, 700, 18)],
    palabras: [W("Go-Back-N", 100, 700, 50), W("and", 152, 700, 18)],
  },
  {
    nombre: "a gap under a tenth of the size, or a small overlap, keeps the word",
    items: [P("Go", 100, 700, 12), P("Back", 112.9, 700, 20), P("N", 131.5, 700, 5)],
    palabras: [["GoBackN", 100, 134, 136.5, 144]],
  },
  {
    nombre: "a gap over a tenth of the size starts a word",
    items: [P("Go", 100, 700, 12), P("Back", 113.1, 700, 20)],
    palabras: [W("Go", 100, 700, 12), W("Back", 113.1, 700, 20)],
  },
  {
    nombre: "a blank at the end of the first piece or the start of the next starts a word",
    items: [P("Go ", 100, 700, 12), P("Back", 112, 700, 20), P(" N", 132, 700, 5)],
    palabras: [W("Go", 100, 700, 12 * 1334 / 1612), W("Back", 112, 700, 20),
               W("N", 132 + 5 * 0.278, 700, 5 * 0.722)],
  },
  {
    // PDF.js writes a blank narrower than the gap a word holds, as in tight justified lines.
    nombre: "a blank at a piece's end starts a word however near the next piece stands",
    items: [P("Go ", 100, 700, 10.4), P("Back", 109, 700, 20)],
    palabras: [W("Go", 100, 700, 10.4 * 1334 / 1612), W("Back", 109, 700, 20)],
  },
  {
    // PDF.js's end-of-line mark is no blank: poppler goes by the places alone.
    nombre: "a blank piece between two pieces starts a word, an end-of-line mark does not",
    items: [P("Go", 100, 700, 12), P(" ", 112, 700, 0.5), P("Back", 112.5, 700, 20),
            { str: "", transform: [10, 0, 0, 10, 0, 0], width: 0, height: 0, hasEOL: true },
            P("N", 132.5, 700, 5)],
    palabras: [W("Go", 100, 700, 12), W("BackN", 112.5, 700, 25)],
  },
  {
    nombre: "another baseline or another size starts a word",
    items: [P("x", 100, 700, 5), P("2", 105, 704, 3), P("y", 108, 704, 5, {
      transform: [12, 0, 0, 12, 108, 704] })],
    palabras: [W("x", 100, 700, 5), W("2", 105, 704, 3), ["y", 108, 128.4, 113, 140.4]],
  },
  {
    nombre: "the font's ascent and descent make the box; none, zero or nonsense give poppler's",
    items: [P("a", 100, 700, 5, { fontName: "alto" }), P("b", 200, 700, 5, { fontName: "cero" }),
            P("c", 300, 700, 5, { fontName: "falta" }), P("d", 400, 700, 5, { fontName: "loco" }),
            P("e", 500, 700, 5, { fontName: "positivo" })],
    estilos: { alto: { ascent: 1.0, descent: -0.3 }, cero: { ascent: 0, descent: 0 },
               loco: { ascent: 1000, descent: -300 }, positivo: { ascent: 0.7, descent: 0.25 } },
    palabras: [["a", 100, 132, 105, 145], ["b", 200, 132.5, 205, 145.5],
               ["c", 300, 132.5, 305, 145.5], ["d", 400, 132.5, 405, 145.5],
               ["e", 500, 135, 505, 144.5]],
  },
  {
    nombre: "a page turned a quarter (its viewport) gives the boxes on the turned page",
    // /Rotate 90 on a page of 595 by 842: the viewport maps (x, y) to (y, x).
    vista: [0, 1, 1, 0, 0, 0],
    items: [P("aa", 100, 700, 11.12)],
    palabras: [["aa", 698, 100, 708, 111.12]],
  },
  {
    nombre: "text set upside down or going up has the box of its glyphs",
    items: [P("ab", 300, 400, 10, { transform: [-10, 0, 0, -10, 300, 400] }),
            P("cd", 100, 300, 10, { transform: [0, 10, -10, 0, 100, 300] })],
    palabras: [["ab", 290, 440, 300, 450], ["cd", 92, 532, 102, 542]],
  },
  {
    nombre: "pieces with no sensible box are left out, and the rest kept",
    items: [
      P("nan", 100, 700, 10, { transform: [10, 0, 0, 10, NaN, 700] }),
      P("flat", 100, 690, 10, { transform: [10, 0, 0, 0, 100, 690] }),
      P("skew", 100, 680, 10, { transform: [10, 0, 5, 10, 100, 680] }),
      P("short", 100, 670, 10, { transform: [10, 0, 0, 10] }),
      P("wide", 100, 660, -3),
      P("vertical", 100, 650, 10, { fontName: "v" }),
      P("far", 1e12, 640, 10),
      { transform: [10, 0, 0, 10, 100, 630], width: 5 },
      P("kept", 100, 620, 20),
    ],
    estilos: Object.assign({ v: { ascent: 0.8, descent: -0.2, vertical: true } }, kEstilos),
    palabras: [W("kept", 100, 620, 20)],
  },
  {
    nombre: "nothing on a page gives no word",
    items: [],
    palabras: [],
  },
];

// The whole text, as pdftotext -bbox writes it: the header, the pages with their size and words
// at six decimals, the text escaped.
const documentos = [
  {
    nombre: "pages and words in pdftotext -bbox's form, the text escaped as poppler does",
    paginas: [
      { ancho: 595.276, alto: kAlto, transformada: kVista, estilos: kEstilos,
        items: [P("Tom's A&B", 72, 770, 45), P('<x> "q"', 72, 750, 30)] },
      { ancho: 595.276, alto: kAlto, items: [], estilos: {} },
    ],
    palabras: (texto) =>
      texto.includes('<body>\n<doc>\n  <page width="595.276000" height="842.000000">\n' +
        '    <word xMin="72.000000" yMin="64.000000" xMax="' + (72 + 45 * 2691 / 4970).toFixed(6) +
        '" yMax="74.000000">Tom&apos;s</word>\n') &&
      texto.includes('">A&amp;B</word>\n') &&
      texto.includes('">&lt;x&gt;</word>\n') &&
      texto.includes('">&quot;q&quot;</word>\n  </page>\n' +
        '  <page width="595.276000" height="842.000000">\n  </page>\n</doc>\n</body>\n</html>\n') &&
      texto.startsWith("<!DOCTYPE html"),
  },
  {
    nombre: "a box takes the font's ascent and descent, or poppler's where the font has none",
    paginas: [{ ancho: 595, alto: kAlto, transformada: kVista, estilos: kEstilos,
                items: [P("a", 72, 700, 5)] }],
    palabras: (texto) =>
      texto.includes('<word xMin="72.000000" yMin="134.000000" xMax="77.000000" ' +
                     'yMax="144.000000">a</word>'),
  },
  {
    nombre: "a page without its viewport's transform is taken upright",
    paginas: [{ ancho: 612, alto: 792, estilos: kEstilos, items: [P("a", 72, 700, 5)] }],
    palabras: (texto) =>
      texto.includes('<page width="612.000000" height="792.000000">\n    <word xMin="72.000000" ' +
                     'yMin="84.000000" xMax="77.000000" yMax="94.000000">a</word>\n'),
  },
  {
    nombre: "a page whose size is not a number is written with 0, not NaN",
    paginas: [{ ancho: undefined, alto: NaN, items: [] }],
    palabras: (texto) => texto.includes('<page width="0.000000" height="0.000000">'),
  },
  {
    nombre: "a page of 300,000 pieces gives its words",
    paginas: [{ ancho: 595, alto: kAlto, estilos: kEstilos, items: Array.from(
      { length: 300000 }, (_, k) => P("w", 100 + 10 * (k % 2), 9e6 - 20 * (k >> 1), 5)) }],
    palabras: (texto) => (texto.match(/<word /g) || []).length === 300000,
  },
];

const cerca = (a, b) => Math.abs(a - b) < 1e-6;
let fallos = 0;
let total = 0;
function Informar(nombre, bien, detalle) {
  total++;
  if (bien) {
    console.log("ok   " + nombre);
    return;
  }
  fallos++;
  console.log("FAIL " + nombre + "\n  " + detalle);
}

for (const caso of casos) {
  let palabras;
  try {
    palabras = PalabrasPagina(caso.items, caso.estilos ?? kEstilos, caso.vista ?? kVista)
      .map((p) => [p.texto, p.xMin, p.yMin, p.xMax, p.yMax]);
  } catch (error) {
    palabras = "threw " + error;
  }
  const bien = Array.isArray(palabras) && palabras.length === caso.palabras.length &&
    palabras.every((p, k) => p[0] === caso.palabras[k][0] &&
                             p.slice(1).every((v, l) => cerca(v, caso.palabras[k][l + 1])));
  Informar(caso.nombre, bien, "got      " + JSON.stringify(palabras) +
                              "\n  expected " + JSON.stringify(caso.palabras));
}
for (const documento of documentos) {
  let texto;
  try {
    texto = PalabrasPdf(documento.paginas);
  } catch (error) {
    texto = "threw " + error;
  }
  const corto = JSON.stringify(texto.length > 600 ? texto.slice(0, 600) + "..." : texto);
  const bien = documento.palabras(texto, documento.paginas);
  Informar(documento.nombre, bien, "got " + corto);
}
console.log(`${total - fallos} of ${total} cases pass`);
process.exit(fallos === 0 ? 0 : 1);
