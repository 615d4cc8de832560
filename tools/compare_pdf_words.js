// How near the words that the page writes from PDF.js (web/palabras_pdf.js) come to those of
// poppler's `pdftotext -bbox-layout`, on real PDFs:
//
//     node tools/compare_pdf_words.js FILE.pdf ...
//
// For each PDF: its words by PDF.js in node (Debian's libjs-pdf) and by pdftotext, paired page by
// page by their text and place; then the words that only one side has (a different cut),
// and the largest and the mean distance between the paired boxes' sides, in points and in shares
// of the font size (the box's height). Exit status 0 when every word pairs, 1 otherwise.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { PalabrasPdf } = require(path.join(__dirname, "..", "web", "palabras_pdf.js"));

const kPdfjs = process.env.OVRGEN_PDFJS_DIR || "/usr/share/javascript/pdf/build";
const pdfjsLib = require(path.join(kPdfjs, "pdf.js"));
pdfjsLib.GlobalWorkerOptions.workerSrc = path.join(kPdfjs, "pdf.worker.js");

// The pages of an XHTML of -bbox's form: per page its words, each [text, xMin, yMin, xMax, yMax].
function Leer(xhtml) {
  const paginas = [];
  const entidades = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'" };
  const marca = new RegExp('<page [^>]*>|<word xMin="([^"]*)" yMin="([^"]*)" xMax="([^"]*)" ' +
                           'yMax="([^"]*)">([^<]*)</word>', "g");
  for (const m of xhtml.matchAll(marca)) {
    if (m[0].startsWith("<page")) {
      paginas.push([]);
      continue;
    }
    const texto = m[5].replace(/&(\w+);/g, (e, n) => entidades[n] ?? e);
    paginas[paginas.length - 1].push([texto, +m[1], +m[2], +m[3], +m[4]]);
  }
  return paginas;
}

async function PalabrasDePdfjs(archivo) {
  const datos = new Uint8Array(fs.readFileSync(archivo));
  const pdf = await pdfjsLib.getDocument({ data: datos, isEvalSupported: false,
                                           disableFontFace: true, verbosity: 0 }).promise;
  const paginas = [];
  for (let k = 1; k <= pdf.numPages; k++) {
    const pagina = await pdf.getPage(k);
    const vista = pagina.getViewport({ scale: 1 });
    const contenido = await pagina.getTextContent();
    paginas.push({ ancho: vista.width, alto: vista.height, transformada: vista.transform,
                   items: contenido.items, estilos: contenido.styles });
  }
  await pdf.destroy();
  return PalabrasPdf(paginas);
}

// Pairs the words of two lists of a page: each word with the nearest unpaired word of the same
// text on the other side, so that a word that one side cut differently shows as unpaired on both.
function Parear(a, b) {
  const porTexto = new Map();
  for (const q of b) {
    if (!porTexto.has(q[0])) porTexto.set(q[0], []);
    porTexto.get(q[0]).push(q);
  }
  const pares = [], soloA = [];
  for (const p of a) {
    const candidatas = porTexto.get(p[0]) || [];
    let mejor = -1;
    for (let k = 0; k < candidatas.length; k++) {
      const d = (q) => Math.hypot(q[1] - p[1], q[2] - p[2]);
      if (mejor < 0 || d(candidatas[k]) < d(candidatas[mejor])) mejor = k;
    }
    if (mejor < 0) soloA.push(p);
    else pares.push([p, candidatas.splice(mejor, 1)[0]]);
  }
  const soloB = [].concat(...porTexto.values());
  return { pares, soloA, soloB };
}

async function Comparar(archivo) {
  const nuestras = Leer(await PalabrasDePdfjs(archivo));
  const suyas = Leer(execFileSync("pdftotext", ["-bbox-layout", archivo, "-"]).toString("utf8"));
  let pares = 0, soloNuestras = [], soloSuyas = [];
  const lados = ["xMin", "yMin", "xMax", "yMax"];
  const mayor = [0, 0, 0, 0], suma = [0, 0, 0, 0], mayorRelativa = [0, 0, 0, 0];
  for (let k = 0; k < Math.max(nuestras.length, suyas.length); k++) {
    const r = Parear(nuestras[k] || [], suyas[k] || []);
    pares += r.pares.length;
    soloNuestras = soloNuestras.concat(r.soloA.map((p) => `p${k + 1} ${p[0]}`));
    soloSuyas = soloSuyas.concat(r.soloB.map((p) => `p${k + 1} ${p[0]}`));
    for (const [p, q] of r.pares) {
      const alto = q[4] - q[2];
      for (let l = 0; l < 4; l++) {
        const d = Math.abs(p[l + 1] - q[l + 1]);
        mayor[l] = Math.max(mayor[l], d);
        mayorRelativa[l] = Math.max(mayorRelativa[l], d / alto);
        suma[l] += d;
      }
    }
  }
  console.log(`${archivo}: ${pages(nuestras, suyas)} pages, ${pares} words paired, ` +
              `${soloNuestras.length} only by PDF.js, ${soloSuyas.length} only by pdftotext`);
  for (let l = 0; l < 4; l++) {
    console.log(`  ${lados[l]}: largest ${mayor[l].toFixed(2)} pt ` +
                `(${(100 * mayorRelativa[l]).toFixed(1)} % of the box's height), ` +
                `mean ${(suma[l] / Math.max(1, pares)).toFixed(2)} pt`);
  }
  const muestra = (lista) => lista.slice(0, 12).join(" | ");
  if (soloNuestras.length) console.log("  only by PDF.js: " + muestra(soloNuestras));
  if (soloSuyas.length) console.log("  only by pdftotext: " + muestra(soloSuyas));
  return soloNuestras.length + soloSuyas.length === 0;
}

function pages(a, b) {
  return a.length === b.length ? String(a.length) : `${a.length} (PDF.js) and ${b.length}`;
}

(async () => {
  let todas = true;
  for (const archivo of process.argv.slice(2)) todas = (await Comparar(archivo)) && todas;
  process.exit(todas ? 0 : 1);
})();
