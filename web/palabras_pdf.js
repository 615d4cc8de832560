// The words of a PDF as PDF.js finds them, written in the form of poppler's `pdftotext -bbox`: a
// <page width height> for each page and a <word xMin yMin xMax yMax> for each word, in points
// from the page's top left corner, six decimals, the text escaped as poppler escapes it. The
// console reads `pdftotext -bbox-layout`'s words and the page reads these, and the same C++ reads
// and lays out both (src/palabras_pdf.h, src/maquetacion_pdf.h): this file decides nothing about
// lines, columns or lists, it only says where each word stands.
//
// PDF.js gives pieces of text (page.getTextContent()), each a run of one font with its transform
// (the font size and the baseline's start), its width along the baseline and its text, where
// PDF.js has already put a blank for a wide gap between glyphs. Poppler gives words with the box
// of their glyphs. So:
//   - a piece is cut into words at its blanks, each word's place on the baseline its share of the
//     piece's width by the widths of its characters (AnchoLetra: PDF.js gives no place for each
//     glyph);
//   - a word that a word processor wrote as several pieces (it cuts a run where the font or the
//     kerning changes) is one word again, as poppler makes it: two pieces on one baseline, of one
//     size, with no blank between them and a gap under kHuecoPalabra of the size, glue;
//   - a word's box is poppler's: from ascent times the size above the baseline to descent (which
//     is negative) times the size below it, turned into the page's coordinates (y down) by the
//     page's viewport, which also applies the page's own rotation as poppler does. Poppler takes a
//     font's ascent and descent from the PDF's description of the font, or 0.95 and -0.35 where
//     that states none; PDF.js takes them from the font's own tables and does not say what the
//     description stated. The two agree where the description states them, as in TeX's PDFs;
//     for LibreOffice's fonts, which it describes without them, PDF.js's boxes are a tenth
//     shorter than poppler's. The layout is made to decide alike on both (its gaps and places are
//     measured so that a tenth of a box's height changes none of them), and the browser test
//     holds the page's text to the program's on every real PDF.
// Plain JavaScript with no PDF.js in it: the page (page.js) loads it with a <script> tag, and the
// unit tests (tests/browser/palabras_pdf_test.js) require it in node.
"use strict";

// Two pieces glue into one word when the second starts no further than this share of the font
// size after the first ends: poppler's own limit for a gap inside a word (minWordBreakSpace).
const kHuecoPalabra = 0.1;
// ... and no further back than this share of the size: a piece that starts well inside the one
// before it is drawn over it, not after it (poppler's minDupBreakOverlap).
const kSolapePalabra = 0.2;
// Their baselines differ by no more than this share of the size, and their sizes by no more than
// this share: poppler starts a new word on a baseline half a point off or at another size.
const kMismaBase = 0.05;
const kMismoTamano = 0.05;
// Poppler's ascent and descent for a font whose description states none: what a box takes when
// PDF.js gives no sensible figure for the font.
const kAscensoComun = 0.95;
const kDescensoComun = -0.35;
// Coordinates beyond this many points stand for no place on a page (A0 is 3,370 points high), and
// six decimals of them would not be the plain number that poppler writes.
const kMayorCoordenada = 1e7;

const kBlanco = /\s/u;

// The product of two transforms [a, b, c, d, e, f], as PDF.js's Util.transform: `m` after `n`.
function Componer(m, n) {
  return [
    m[0] * n[0] + m[2] * n[1],
    m[1] * n[0] + m[3] * n[1],
    m[0] * n[2] + m[2] * n[3],
    m[1] * n[2] + m[3] * n[3],
    m[0] * n[4] + m[2] * n[5] + m[4],
    m[1] * n[4] + m[3] * n[5] + m[5],
  ];
}

// The font's ascent and descent: the style's, when they are figures that a font can have, and
// poppler's own otherwise.
function Metricas(estilo) {
  const ascenso = estilo && Number.isFinite(estilo.ascent) ? Math.abs(estilo.ascent) : 0;
  const descenso = estilo && Number.isFinite(estilo.descent) ? -Math.abs(estilo.descent) : 0;
  if (ascenso === 0 || ascenso >= 3 || descenso <= -3) {
    return { ascenso: kAscensoComun, descenso: kDescensoComun };
  }
  return { ascenso: ascenso, descenso: descenso };
}

// A piece's place on the page: its baseline's start (x, y, y down), the unit vector along its
// baseline (ux, uy) and the one towards its top (vx, vy), its font size and its width; null for a
// piece that has no sensible place (no text, a vertical font, a transform that is not finite or
// flattens the text, a width that is not a length).
function Colocar(item, transformada, estilos) {
  if (typeof item.str !== "string" || item.str === "") return null;
  if (!Array.isArray(item.transform) || item.transform.length !== 6) return null;
  const estilo = estilos ? estilos[item.fontName] : undefined;
  if (estilo && estilo.vertical) return null;
  const m = Componer(transformada, item.transform);
  if (!m.every(Number.isFinite)) return null;
  const largoX = Math.hypot(m[0], m[1]);
  const tamano = Math.hypot(m[2], m[3]);
  const ancho = item.width;
  if (!(largoX > 0) || !(tamano > 0) || !Number.isFinite(ancho) || ancho < 0) return null;
  // The text's up is the transform's second column, in the page's coordinates (y down).
  const pieza = {
    x: m[4],
    y: m[5],
    ux: m[0] / largoX,
    uy: m[1] / largoX,
    vx: m[2] / tamano,
    vy: m[3] / tamano,
    tamano: tamano,
    ancho: ancho,
  };
  // A skewed transform gives no box whose sides poppler's would match.
  if (Math.abs(pieza.ux * pieza.vx + pieza.uy * pieza.vy) > 0.01) return null;
  return Object.assign(pieza, Metricas(estilo));
}

// The box of the part of `pieza` from `desde` to `hasta` points along its baseline.
function Caja(pieza, desde, hasta) {
  const arriba = pieza.ascenso * pieza.tamano;
  const abajo = pieza.descenso * pieza.tamano;
  const xs = [];
  const ys = [];
  for (const a of [desde, hasta]) {
    for (const h of [arriba, abajo]) {
      xs.push(pieza.x + pieza.ux * a + pieza.vx * h);
      ys.push(pieza.y + pieza.uy * a + pieza.vy * h);
    }
  }
  return {
    xMin: Math.min(...xs),
    yMin: Math.min(...ys),
    xMax: Math.max(...xs),
    yMax: Math.max(...ys),
  };
}

// The widths of the printable ASCII characters, from the blank (32) to the tilde (126), in
// thousandths of the font size: Helvetica's, which Arial, Liberation Sans and most sans-serif
// fonts share closely. PDF.js gives a piece's width but not its glyphs' places, so a word's place
// in its piece is its share of the piece's width by these widths. By the count of characters
// alone, a word late in a long line of LibreOffice's DejaVu Sans was up to 22 points off
// poppler's place; by these widths, 6 points at most and 0.8 on average
// (tools/compare_pdf_words.js).
const kAnchosAscii = [
  278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
  556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
  611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
  667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500,
  222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
];
// Beyond ASCII, the few characters of a guideline that are far from a digit's width; any other
// takes a digit's, 556.
const kAnchosOtros = new Map([
  ["\u2022", 350], // bullet
  ["\u25e6", 350], // white bullet
  ["\u25aa", 350], // small black square
  ["\u2013", 556], // en dash
  ["\u2014", 1000], // em dash
  ["\u2018", 222], // quotes
  ["\u2019", 222],
  ["\u201c", 333],
  ["\u201d", 333],
  ["\u00a0", 278], // no-break space
]);

function AnchoLetra(letra) {
  const codigo = letra.codePointAt(0);
  if (codigo >= 32 && codigo <= 126) return kAnchosAscii[codigo - 32];
  return kAnchosOtros.get(letra) ?? 556;
}

// The words of `pieza`'s text `str`: each its text, where it starts and ends along the baseline
// (by its share of the piece's width, AnchoLetra), and whether a blank stands before and after it.
function Cortar(str, pieza) {
  const letras = Array.from(str);
  // antes[k]: the width of the first k characters.
  const antes = [0];
  for (const letra of letras) antes.push(antes[antes.length - 1] + AnchoLetra(letra));
  const total = antes[letras.length];
  const palabras = [];
  let inicio = -1;
  for (let k = 0; k <= letras.length; k++) {
    const blanco = k === letras.length || kBlanco.test(letras[k]);
    if (!blanco && inicio < 0) inicio = k;
    if (!blanco || inicio < 0) continue;
    palabras.push({
      texto: letras.slice(inicio, k).join(""),
      desde: (pieza.ancho * antes[inicio]) / total,
      hasta: (pieza.ancho * antes[k]) / total,
      blancoAntes: inicio > 0,
      blancoDespues: k < letras.length,
    });
    inicio = -1;
  }
  return palabras;
}

// Where the piece `pieza`'s part that ends `hasta` points along its baseline ends along the
// baseline of the word `abierta`, the last of the piece before it, when that part, which starts
// `desde` points along, goes on that word: same direction, size and baseline, and a gap that a
// word holds. Null when it starts a word of its own.
function Sigue(abierta, pieza, desde, hasta) {
  const a = abierta.pieza;
  if (Math.abs(a.ux - pieza.ux) > 0.01 || Math.abs(a.uy - pieza.uy) > 0.01) return null;
  if (Math.abs(a.tamano - pieza.tamano) > kMismoTamano * a.tamano) return null;
  const dx = pieza.x + pieza.ux * desde - a.x;
  const dy = pieza.y + pieza.uy * desde - a.y;
  if (Math.abs(dx * a.vx + dy * a.vy) > kMismaBase * a.tamano) return null;
  const inicio = dx * a.ux + dy * a.uy;
  const hueco = inicio - abierta.hasta;
  if (hueco > kHuecoPalabra * a.tamano || hueco < -kSolapePalabra * a.tamano) return null;
  return Math.max(abierta.hasta, inicio + (hasta - desde));
}

// The words of one page: `items` as getTextContent() gives them, `estilos` its styles (the
// fonts' ascent and descent), `transformada` the viewport's transform at scale 1 (the page's
// coordinates, y down, its rotation applied). Each word is {texto, xMin, yMin, xMax, yMax}, in the
// order PDF.js gives the pieces.
function PalabrasPagina(items, estilos, transformada) {
  const palabras = [];
  // The last word written while nothing but a piece's end followed it: the next piece may go on
  // it. A blank, a blank piece or a piece with no place closes it.
  let abierta = null;
  for (const item of items || []) {
    const pieza = Colocar(item, transformada, estilos);
    if (pieza === null) {
      if (typeof item.str !== "string" || item.str !== "") abierta = null;
      continue;
    }
    const cortadas = Cortar(item.str, pieza);
    if (cortadas.length === 0) {
      abierta = null;
      continue;
    }
    for (const cortada of cortadas) {
      const caja = Caja(pieza, cortada.desde, cortada.hasta);
      const fin =
        abierta !== null && !cortada.blancoAntes && cortada === cortadas[0]
          ? Sigue(abierta, pieza, cortada.desde, cortada.hasta)
          : null;
      if (fin !== null) {
        const palabra = abierta.palabra;
        palabra.texto += cortada.texto;
        palabra.xMin = Math.min(palabra.xMin, caja.xMin);
        palabra.yMin = Math.min(palabra.yMin, caja.yMin);
        palabra.xMax = Math.max(palabra.xMax, caja.xMax);
        palabra.yMax = Math.max(palabra.yMax, caja.yMax);
        abierta.hasta = fin;
      } else {
        const palabra = Object.assign({ texto: cortada.texto }, caja);
        palabras.push(palabra);
        abierta = { palabra: palabra, pieza: pieza, hasta: cortada.hasta };
      }
      if (cortada.blancoDespues) abierta = null;
    }
  }
  return palabras.filter((p) =>
    [p.xMin, p.yMin, p.xMax, p.yMax].every((v) => Math.abs(v) <= kMayorCoordenada));
}

// A figure as poppler writes it (printf's %f): six decimals.
function Cifra(valor) {
  return (Number.isFinite(valor) ? valor : 0).toFixed(6);
}

// The text as poppler's -bbox escapes it.
const kEntidades = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&apos;" };
function Escapar(texto) {
  return texto.replace(/[&<>"']/g, (c) => kEntidades[c]);
}

const kCabecera =
  '<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" ' +
  '"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">' +
  '<html xmlns="http://www.w3.org/1999/xhtml">\n<head>\n<title></title>\n</head>\n<body>\n<doc>\n';
const kPie = "</doc>\n</body>\n</html>\n";

// The document in pdftotext -bbox's form. `paginas`: per page {ancho, alto, transformada, items,
// estilos}: the viewport's width and height and its transform at scale 1 (page.getViewport({scale:
// 1})), and getTextContent()'s items and styles. A page without its transform is taken upright,
// its origin at the bottom left corner, as most pages are.
function PalabrasPdf(paginas) {
  const partes = [kCabecera];
  for (const pagina of paginas) {
    const transformada = pagina.transformada || [1, 0, 0, -1, 0, pagina.alto];
    partes.push(`  <page width="${Cifra(pagina.ancho)}" height="${Cifra(pagina.alto)}">\n`);
    for (const p of PalabrasPagina(pagina.items, pagina.estilos, transformada)) {
      partes.push(
        `    <word xMin="${Cifra(p.xMin)}" yMin="${Cifra(p.yMin)}" xMax="${Cifra(p.xMax)}" ` +
          `yMax="${Cifra(p.yMax)}">${Escapar(p.texto)}</word>\n`,
      );
    }
    partes.push("  </page>\n");
  }
  partes.push(kPie);
  return partes.join("");
}

if (typeof module !== "undefined") module.exports = { PalabrasPdf, PalabrasPagina };
