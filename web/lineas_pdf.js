// The text of a PDF as PDF.js finds it (page.getTextContent(): pieces of text, each with its
// place on the page) turned into the lines of a plain-text document, in the form a PDF-to-text
// tool that keeps the layout writes (pdftotext -layout), so that the preparation (src/preparar.h)
// reads it as it reads that tool's text:
//   - a line is the pieces that share a baseline (the y of their transform, within a small part
//     of their height), ordered by x, with one blank where there is a gap between two pieces and
//     none where they touch;
//   - a margin number (a piece of digits alone that stands right of every other text of its
//     page) ends the line whose baseline is nearest, so that it is the last word of that line;
//   - a line begins with as many blanks as its first piece stands right of the document's left
//     edge, in widths of an average character, so that indented bullets and wrapped lines keep
//     their indentation; after a line number in the left margin (a piece of digits alone left of
//     every other text of its page) the line's text keeps its column in the same way;
//   - lines go from the top of the page down, each ending in a line feed, and each page ends with
//     a form feed, so that the next page's first line begins with it: the running headers and
//     footers at the pages' edges and the page numbers are then told as in pdftotext's text.
// Plain JavaScript with no PDF.js in it: the page (page.js) loads it with a <script> tag, and the
// unit tests (tests/browser/lineas_pdf_test.js) require it in node.
"use strict";

// A gap between two pieces wider than this share of their height is a blank; pieces nearer are
// parts of one word (a word processor cuts a word where its font or kerning changes). A blank is
// about a quarter of the height.
const kHuecoBlanco = 0.1;
// Two pieces whose baselines differ by no more than this share of the smaller height share a line.
const kMismaLinea = 0.3;
// A margin number joins the line whose baseline is within this share of its height.
const kMargenCerca = 0.7;

const kSoloCifras = /^\s*[0-9]+\s*$/;

// The least and the greatest of `valores`, `vacio` when there are none. A loop, not
// Math.min(...valores): spreading a long PDF's hundred thousand pieces as arguments overflows the
// stack.
function Menor(valores, vacio) {
  return valores.reduce((menor, v) => (v < menor ? v : menor), vacio);
}
function Mayor(valores, vacio) {
  return valores.reduce((mayor, v) => (v > mayor ? v : mayor), vacio);
}

// `paginas`: per page, the items of its getTextContent() ({str, transform, width, height}).
// Returns the document's text.
function LineasPdf(paginas) {
  const piezasPaginas = paginas.map(Piezas);
  const todas = piezasPaginas.flat();
  const izquierda = Menor(todas.map((p) => p.x), Infinity);
  const letras = todas.reduce((suma, p) => suma + p.texto.length, 0);
  const anchoLetra = letras > 0 ? todas.reduce((suma, p) => suma + p.ancho, 0) / letras : 1;
  let texto = "";
  for (const piezas of piezasPaginas) {
    for (const linea of LineasPagina(piezas)) {
      texto += TextoLinea(linea, izquierda, anchoLetra) + "\n";
    }
    texto += "\f";
  }
  return texto;
}

// The page's pieces that hold text, with their place: x and y of the baseline's start, width and
// height.
function Piezas(items) {
  const piezas = [];
  for (const item of items) {
    if (typeof item.str !== "string" || item.str.trim() === "") continue;
    const [, , c, d, x, y] = item.transform;
    const alto = item.height > 0 ? item.height : Math.hypot(c, d) || 1;
    piezas.push({ texto: item.str, x: x, y: y, ancho: item.width, alto: alto });
  }
  return piezas;
}

// The page's lines, top down, each its pieces left to right.
function LineasPagina(piezas) {
  const texto = piezas.filter((p) => !kSoloCifras.test(p.texto));
  const derecha = Mayor(texto.map((p) => p.x + p.ancho), -Infinity);
  const izquierda = Menor(texto.map((p) => p.x), Infinity);
  const margen = (p) => kSoloCifras.test(p.texto) && p.x >= derecha;
  for (const p of piezas) {
    p.numeroIzquierda = kSoloCifras.test(p.texto) && p.x + p.ancho <= izquierda;
  }
  const lineas = [];
  let linea = null;
  const orden = (a, b) => b.y - a.y || a.x - b.x;
  for (const pieza of piezas.filter((p) => !margen(p)).sort(orden)) {
    const cerca =
      linea !== null &&
      linea.y - pieza.y <= kMismaLinea * Math.min(linea.alto, pieza.alto);
    if (!cerca) {
      linea = { y: pieza.y, alto: pieza.alto, piezas: [] };
      lineas.push(linea);
    }
    linea.piezas.push(pieza);
  }
  for (const numero of piezas.filter(margen)) {
    let cercana = null;
    for (const l of lineas) {
      const distancia = Math.abs(l.y - numero.y);
      if (distancia <= kMargenCerca * numero.alto &&
          (cercana === null || distancia < Math.abs(cercana.y - numero.y))) {
        cercana = l;
      }
    }
    if (cercana === null) {
      cercana = { y: numero.y, alto: numero.alto, piezas: [] };
      lineas.push(cercana);
    }
    cercana.piezas.push(numero);
  }
  lineas.sort((a, b) => b.y - a.y);
  for (const l of lineas) l.piezas.sort((a, b) => a.x - b.x);
  return lineas;
}

// A line's text: its indentation, then its pieces with a blank where they do not touch, and the
// text after a line number in the left margin at its column.
function TextoLinea(linea, izquierda, anchoLetra) {
  const columna = (pieza) => Math.max(0, Math.round((pieza.x - izquierda) / anchoLetra));
  const primera = linea.piezas[0];
  let texto = " ".repeat(columna(primera)) + primera.texto;
  for (let k = 1; k < linea.piezas.length; k++) {
    const antes = linea.piezas[k - 1];
    const pieza = linea.piezas[k];
    if (antes.numeroIzquierda) {
      texto += " ".repeat(Math.max(1, columna(pieza) - texto.length)) + pieza.texto;
      continue;
    }
    const hueco = pieza.x - (antes.x + antes.ancho);
    const separadas = hueco > kHuecoBlanco * Math.min(antes.alto, pieza.alto);
    if (separadas && !/\s$/.test(texto) && !/^\s/.test(pieza.texto)) texto += " ";
    texto += pieza.texto;
  }
  return texto.trimEnd();
}

if (typeof module !== "undefined") module.exports = { LineasPdf };
