// The worker: it owns the converter (the module above, made by CrearModulo) and runs a conversion
// or a preparation for the page, so that the page never waits on either. It moves bytes and
// messages: every figure, sentence and decision comes from the module (ovrgen_web.cpp). Once the
// module is ready it sends
//   {tipo: "limites", documento, memoria}              the page's limits, in bytes
// The page sends
//   {tipo: "convertir", documento: Blob, nombre}       a document to convert
//   {tipo: "preparar", documento: Blob, nombre, unirPartidas, renumerar}
//                                                      a document to prepare, then convert
//   {tipo: "pdf", palabras: Blob, nombre}              the words that the page read from the
//                                                      PDF `nombre`, in pdftotext -bbox's form
//                                                      (palabras_pdf.js), to lay out as the
//                                                      console does, then convert
//   {tipo: "frase_pdf", clase, nombre, detalle, rol}
//                                                      the sentence about the PDF `nombre` that
//                                                      the page could not read (clase "cifrado",
//                                                      "danado", "otro" with PDF.js's words in
//                                                      `detalle`, or "escaneado"); `rol` is
//                                                      given back with it
//   {tipo: "comparar", anterior, nuevo}                an earlier draft and the new one (or null)
//                                                      to compare, each {documento: Blob, nombre,
//                                                      pdf, preparado}: `pdf` true when documento
//                                                      holds the words that the page read from
//                                                      the PDF `nombre`, `preparado` 1 when it is
//                                                      the prepared form of the document `nombre`
// and gets back
//   {tipo: "pdf", rol}                                 for a document to convert that is a PDF
//                                                      file (rol "anterior" for an earlier draft
//                                                      to compare): the page reads its text and
//                                                      sends that
//   {tipo: "nombres", tabla, preparado}                the names of the downloads, as a
//                                                      conversion starts
//   {tipo: "progreso", hechos, total}                  between pieces of the document
//   {tipo: "resultado", ...}                           what Convertir below gives
//   {tipo: "frase", texto, rol}                        that sentence, as the console says it of
//                                                      the same PDF
//   {tipo: "cambios", ...}                             what Comparar below gives
//   {tipo: "fallo", clase, bytes, limite, memoria, detalle}
//                                                      what went wrong (see Fallo)
// After a failure the page ends this worker and starts another, with a fresh module.
"use strict";

// The first rows of the table that the page shows.
const kFilasMostradas = 50;

let promesaModulo = null;
let trozosTabla = [];
// The page's limits, from the module once it is ready.
const limites = { tipo: "limites", documento: 0, memoria: 0 };

// The module's texts: warnings, notes and file names in UTF-8, the table's fields in Windows-1252.
const kUtf8 = new TextDecoder("utf-8");
const kWindows1252 = new TextDecoder("windows-1252");

class Fallo extends Error {
  // clase: "grande" (over the page's limit), "memoria" (more than the converter's memory),
  // "escaneado" (a PDF without any word), "interno" (anything else); bytes: the document's size,
  // for "grande".
  constructor(clase, bytes) {
    super(clase);
    this.clase = clase;
    this.bytes = bytes;
  }
}

function Modulo() {
  if (promesaModulo === null) {
    promesaModulo = new Promise(function (resolver, rechazar) {
      CrearModulo({
        tomarTramo: function (bytes) {
          trozosTabla.push(bytes);
        },
        fallar: rechazar,
      }).then(resolver, rechazar);
    });
  }
  return promesaModulo;
}

// The statuses of the module's calls (ovrgen_web.cpp).
function Exigir(estado, bytes) {
  if (estado === 1) throw new Fallo("memoria");
  if (estado === 4) throw new Fallo("escaneado");
  if (estado === 3) throw new Fallo("grande", bytes);
  if (estado !== 0) throw new Fallo("interno");
}

// The module's last text (ovrgen_texto), decoded.
function Texto(modulo, decodificador) {
  const inicio = modulo._ovrgen_texto();
  const fin = inicio + modulo._ovrgen_texto_bytes();
  return decodificador.decode(modulo.HEAPU8.subarray(inicio, fin));
}

// The text that `estado`, the status of the call that made it, stands for.
function TextoDe(modulo, estado, decodificador) {
  Exigir(estado);
  return Texto(modulo, decodificador);
}

function Lineas(texto) {
  return texto === "" ? [] : texto.split("\n");
}

// The names of the downloads for the document `nombre`, whose bytes stand at ovrgen_tramo(): its
// table (with `preparado` 1, the table of its prepared document) and its prepared document.
function Nombres(modulo, bytesNombre, preparado) {
  return {
    tipo: "nombres",
    tabla: TextoDe(modulo, modulo._ovrgen_nombre_tabla(bytesNombre, preparado), kUtf8),
    preparado: TextoDe(modulo, modulo._ovrgen_nombre_preparado(bytesNombre), kUtf8),
  };
}

// One conversion of `documento`, named `nombre`, read piece by piece (`preparado` 1 when it is the
// prepared form of the document of that name, `pdf` true when it is the text laid out from the PDF
// of that name): first the names of the downloads to the page, then the table as a Blob of the
// bytes the converter gave, its row count, the warning lines, whether preparing would help and
// with which options, the first rows and the summary per area, and how long the conversion took,
// from the first byte read to the table in hand (the rest is read after that).
async function Convertir(documento, nombre, preparado, pdf, leido = false) {
  const modulo = await Modulo();
  const inicio = performance.now();
  const tramo = modulo._ovrgen_tramo();
  const bytesTramo = modulo._ovrgen_tramo_bytes();
  const bytesNombre = new TextEncoder().encode(nombre).subarray(0, bytesTramo);
  modulo.HEAPU8.set(bytesNombre, tramo);
  postMessage(Nombres(modulo, bytesNombre.length, preparado));
  if (!leido) await Leer(modulo, documento, bytesNombre.length);
  trozosTabla = [];
  Exigir(modulo._ovrgen_exportar());
  const tabla = new Blob(trozosTabla, { type: "text/csv" });
  trozosTabla = [];
  const milisegundos = performance.now() - inicio;

  const filas = modulo._ovrgen_filas();
  const avisosDe = pdf ? modulo._ovrgen_avisos_pdf : modulo._ovrgen_avisos;
  let avisos = Lineas(TextoDe(modulo, avisosDe(), kUtf8));
  const aconsejar = modulo._ovrgen_aconsejar_preparar() === 1;
  if (aconsejar && documento.size <= modulo._ovrgen_limite_una_vuelta()) {
    // The advice names every option the document needs: the module prepares it in memory to see.
    Exigir(modulo._ovrgen_documento(documento.size), documento.size);
    const bytes = new Uint8Array(await documento.arrayBuffer());
    modulo.HEAPU8.set(bytes, modulo._ovrgen_documento_datos());
    avisos = Lineas(TextoDe(modulo, modulo._ovrgen_una_vuelta(), kUtf8));
    modulo._ovrgen_soltar_documento();
  }
  const resultado = {
    tipo: "resultado",
    tabla: tabla,
    filas: filas,
    avisos: avisos,
    aconsejarPreparar: modulo._ovrgen_aconsejar_preparar() === 1,
    sinTabla: TextoDe(modulo, modulo._ovrgen_sin_tabla(), kUtf8),
    opciones: TextoDe(modulo, modulo._ovrgen_opciones(), kUtf8).trim(),
    encabezado: [],
    primeras: [],
    resumen: Resumen(modulo),
    bytes: documento.size,
    milisegundos: milisegundos,
  };
  const columnas = modulo._ovrgen_columnas();
  for (let c = 0; c < columnas; c++) {
    resultado.encabezado.push(TextoDe(modulo, modulo._ovrgen_columna(c), kUtf8));
  }
  for (let fila = 0; fila < Math.min(filas, kFilasMostradas); fila++) {
    const campos = [];
    for (let c = 0; c < columnas; c++) {
      campos.push(TextoDe(modulo, modulo._ovrgen_campo(fila, c), kWindows1252));
    }
    resultado.primeras.push(campos);
  }
  modulo._ovrgen_soltar();
  return resultado;
}

// Reads `documento`, whose name's `bytesNombre` bytes stand at ovrgen_tramo(), into a new
// conversion piece by piece, with its progress to the page, then ends it.
async function Leer(modulo, documento, bytesNombre) {
  const tramo = modulo._ovrgen_tramo();
  const bytesTramo = modulo._ovrgen_tramo_bytes();
  Exigir(modulo._ovrgen_empezar(documento.size, bytesNombre), documento.size);
  let aviso = performance.now();
  const lector = documento.stream().getReader();
  for (let leidos = 0; ; ) {
    const { done: fin, value: bloque } = await lector.read();
    if (fin) break;
    for (let k = 0; k < bloque.length; k += bytesTramo) {
      const pieza = bloque.subarray(k, k + bytesTramo);
      modulo.HEAPU8.set(pieza, tramo);
      Exigir(modulo._ovrgen_agregar(pieza.length));
    }
    leidos += bloque.length;
    if (performance.now() - aviso > 100) {
      aviso = performance.now();
      postMessage({ tipo: "progreso", hechos: leidos, total: documento.size });
    }
  }
  Exigir(modulo._ovrgen_terminar());
}

// The summary of the document's own rows, as the module gives it: the level columns (code and
// name), and per area and for all of them the figures.
function Resumen(modulo) {
  Exigir(modulo._ovrgen_resumir());
  const niveles = [];
  for (let j = 0; j < modulo._ovrgen_resumen_niveles(); j++) {
    niveles.push({
      codigo: TextoDe(modulo, modulo._ovrgen_resumen_nivel(j), kWindows1252),
      nombre: TextoDe(modulo, modulo._ovrgen_resumen_nombre_nivel(j), kUtf8),
    });
  }
  const cifras = (k) => {
    const cifra = (c) => modulo._ovrgen_resumen_cifra(k, c);
    return {
      area: TextoDe(modulo, modulo._ovrgen_resumen_area(k), kWindows1252),
      unidades: cifra(0),
      topicos: cifra(1),
      subtemas: cifra(2),
      tier1: cifra(3),
      tier2: cifra(4),
      resultados: niveles.map((_, j) => cifra(5 + j)),
    };
  };
  const areas = [];
  const cuantas = modulo._ovrgen_resumen_areas();
  for (let k = 0; k < cuantas; k++) areas.push(cifras(k));
  return { niveles: niveles, areas: areas, total: cifras(cuantas) };
}

// Whether `documento` is a PDF file, as the module tells it from its first kInicioPdf bytes (a
// PDF's mark stands in its first five).
const kInicioPdf = 1024;
async function EsPdf(documento) {
  const modulo = await Modulo();
  const inicio = new Uint8Array(await documento.slice(0, kInicioPdf).arrayBuffer());
  modulo.HEAPU8.set(inicio, modulo._ovrgen_tramo());
  return modulo._ovrgen_es_pdf(inicio.length) === 1;
}

// Lays out `palabras`, the words that the page read from the PDF `nombre`, as `ovrgen FILE.pdf`
// lays out pdftotext's (ovrgen_maquetar_pdf), and converts the text it gives, with the warnings
// that the console writes for a PDF (ovrgen_avisos_pdf); the table is named after the PDF. The
// result also carries the prepared text, the note about characters that Windows-1252 lacks, and
// `pdf`: the words as read and the name they are offered by.
async function MaquetarPdf(palabras, nombre) {
  const modulo = await Modulo();
  Exigir(modulo._ovrgen_documento(palabras.size), palabras.size);
  modulo.HEAPU8.set(new Uint8Array(await palabras.arrayBuffer()), modulo._ovrgen_documento_datos());
  const nota = TextoDe(modulo, modulo._ovrgen_maquetar_pdf(), kUtf8);
  const datos = modulo._ovrgen_documento_datos();
  const preparado = new Blob([
    modulo.HEAPU8.slice(datos, datos + modulo._ovrgen_documento_bytes()),
  ]);
  modulo._ovrgen_soltar_documento();
  const bytesNombre = new TextEncoder().encode(nombre).subarray(0, modulo._ovrgen_tramo_bytes());
  modulo.HEAPU8.set(bytesNombre, modulo._ovrgen_tramo());
  const pdf = {
    palabras: palabras,
    nombre: TextoDe(modulo, modulo._ovrgen_nombre_palabras(bytesNombre.length), kUtf8),
  };
  const resultado = await Convertir(preparado, nombre, 0, true);
  resultado.preparado = preparado;
  resultado.nota = nota;
  resultado.pdf = pdf;
  return resultado;
}

// Prepares `documento` as the conversion's advice said and converts the prepared document: the
// module takes the advice's round when it made one (nothing is prepared or converted again), and
// otherwise prepares the document with the options the advice named. The result also carries the
// prepared document and the note about characters that Windows-1252 lacks.
async function Preparar(documento, nombre) {
  const modulo = await Modulo();
  Exigir(modulo._ovrgen_documento(documento.size), documento.size);
  const bytes = new Uint8Array(await documento.arrayBuffer());
  modulo.HEAPU8.set(bytes, modulo._ovrgen_documento_datos());
  const hecha = modulo._ovrgen_preparar();
  Exigir(hecha < 0 ? -hecha : 0);
  const nota = Texto(modulo, kUtf8);
  const datos = modulo._ovrgen_documento_datos();
  const preparado = new Blob([
    modulo.HEAPU8.slice(datos, datos + modulo._ovrgen_documento_bytes()),
  ]);
  modulo._ovrgen_soltar_documento();
  const resultado = await Convertir(preparado, nombre, 1, false, hecha === 1);
  resultado.preparado = preparado;
  resultado.nota = nota;
  return resultado;
}

// The sentence about the PDF `nombre` that the page could not read, in the module's words
// (ovrgen_frase_pdf): `clase` says why, `detalle` holds PDF.js's words for "otro".
const kFallosPdf = { cifrado: 0, danado: 1, otro: 2, escaneado: 3 };
async function FrasePdf(clase, nombre, detalle) {
  const modulo = await Modulo();
  const tramo = modulo._ovrgen_tramo();
  const bytesTramo = modulo._ovrgen_tramo_bytes();
  const codificador = new TextEncoder();
  const bytesNombre = codificador.encode(nombre).subarray(0, bytesTramo);
  const bytesDetalle = codificador.encode(detalle).subarray(0, bytesTramo - bytesNombre.length);
  modulo.HEAPU8.set(bytesNombre, tramo);
  modulo.HEAPU8.set(bytesDetalle, tramo + bytesNombre.length);
  const estado = modulo._ovrgen_frase_pdf(kFallosPdf[clase], bytesNombre.length, bytesDetalle.length);
  return TextoDe(modulo, estado, kUtf8);
}

// The first rows of the change table that the page shows.
const kCambiosMostrados = 200;

// Writes the UTF-8 bytes of `nombre` at ovrgen_tramo() for the module's next call; gives their
// count.
function NombreAlTramo(modulo, nombre) {
  const bytes = new TextEncoder().encode(nombre).subarray(0, modulo._ovrgen_tramo_bytes());
  modulo.HEAPU8.set(bytes, modulo._ovrgen_tramo());
  return bytes.length;
}

// One draft of a comparison converted into the module's conversion by its own road, as `ovrgen
// --compare` reads it: a text as it is, the words of a PDF laid out first (ovrgen_maquetar_pdf) as
// for the document itself. Gives its name, its rows, its warning lines (with the advice's round,
// on a text no larger than the round's limit) and why there is nothing to compare in it (the
// module's words, or ""): it gives no row, it is binary data, or it is a PDF without any word
// (then in a sentence of its own).
async function Borrador(modulo, borrador) {
  let texto = borrador.documento;
  const pdf = borrador.pdf === true;
  if (pdf) {
    Exigir(modulo._ovrgen_documento(texto.size), texto.size);
    modulo.HEAPU8.set(new Uint8Array(await texto.arrayBuffer()), modulo._ovrgen_documento_datos());
    const estado = modulo._ovrgen_maquetar_pdf();
    if (estado === 4) {
      modulo._ovrgen_soltar_documento();
      const frase = await FrasePdf("escaneado", borrador.nombre, "");
      return { nombre: borrador.nombre, filas: 0, avisos: [], motivo: "", frase: frase };
    }
    Exigir(estado);
    const datos = modulo._ovrgen_documento_datos();
    texto = new Blob([modulo.HEAPU8.slice(datos, datos + modulo._ovrgen_documento_bytes())]);
    modulo._ovrgen_soltar_documento();
  }
  await Leer(modulo, texto, NombreAlTramo(modulo, borrador.nombre));
  if (!pdf && texto.size <= modulo._ovrgen_limite_una_vuelta()) {
    Exigir(modulo._ovrgen_documento(texto.size), texto.size);
    modulo.HEAPU8.set(new Uint8Array(await texto.arrayBuffer()), modulo._ovrgen_documento_datos());
  }
  const avisos = Lineas(TextoDe(modulo, modulo._ovrgen_avisos_borrador(pdf ? 1 : 0), kUtf8));
  modulo._ovrgen_soltar_documento();
  return {
    nombre: borrador.nombre,
    filas: modulo._ovrgen_filas(),
    avisos: avisos,
    motivo: TextoDe(modulo, modulo._ovrgen_sin_borrador(), kUtf8),
    frase: "",
  };
}

// The summary of changes as the module gives it: per area and for all of them the figures, in
// the order of ovrgen_cambios_cifra, whether anything changed and the sentence for when nothing
// did.
function ResumenCambios(modulo) {
  const columnas = modulo._ovrgen_cambios_cifras();
  const cifras = (k) => ({
    area: TextoDe(modulo, modulo._ovrgen_cambios_area(k), kWindows1252),
    cifras: Array.from({ length: columnas }, (_, c) => modulo._ovrgen_cambios_cifra(k, c)),
  });
  const areas = [];
  const cuantas = modulo._ovrgen_cambios_areas();
  for (let k = 0; k < cuantas; k++) areas.push(cifras(k));
  return {
    areas: areas,
    total: cifras(cuantas),
    hayCambios: modulo._ovrgen_hay_cambios() === 1,
    sinCambios: TextoDe(modulo, modulo._ovrgen_sin_cambios(), kUtf8),
  };
}

// Whether a draft (Borrador) has nothing to compare.
function Falla(borrador) {
  return borrador.motivo !== "" || borrador.frase !== "";
}

// The comparison of the earlier draft `anterior` with the new draft `nuevo` (or of nothing, when
// the page has only the earlier draft yet): each draft's name, rows, warnings and reason for no
// change table; when both give rows, the change table as a Blob of the module's bytes, named as
// the program names it, its row count, its columns, its first rows and the summary of changes.
// An earlier draft that is a PDF file not yet read gives {tipo: "pdf", rol: "anterior"}.
async function Comparar(anterior, nuevo) {
  const modulo = await Modulo();
  if (!anterior.pdf && (await EsPdf(anterior.documento))) return { tipo: "pdf", rol: "anterior" };
  const resultado = { tipo: "cambios", anterior: await Borrador(modulo, anterior), nuevo: null };
  // An earlier draft with nothing to compare ends it; the new draft's own failure, if it has one,
  // shows in its own result, as the program tells both.
  if (nuevo === null || Falla(resultado.anterior)) {
    modulo._ovrgen_soltar();
    return resultado;
  }
  modulo._ovrgen_apartar();
  resultado.nuevo = await Borrador(modulo, nuevo);
  if (!Falla(resultado.nuevo)) {
    Exigir(modulo._ovrgen_comparar());
    trozosTabla = [];
    Exigir(modulo._ovrgen_exportar_cambios());
    resultado.tabla = new Blob(trozosTabla, { type: "text/csv" });
    trozosTabla = [];
    const bytesNombre = NombreAlTramo(modulo, nuevo.nombre);
    const estadoNombre = modulo._ovrgen_nombre_cambios(bytesNombre, nuevo.preparado);
    resultado.nombre = TextoDe(modulo, estadoNombre, kUtf8);
    resultado.resumen = ResumenCambios(modulo);
    resultado.filas = modulo._ovrgen_cambios();
    resultado.columnas = [];
    const columnas = modulo._ovrgen_columnas_cambios();
    for (let c = 0; c < columnas; c++) {
      resultado.columnas.push(TextoDe(modulo, modulo._ovrgen_columna_cambios(c), kUtf8));
    }
    resultado.primeras = [];
    for (let fila = 0; fila < Math.min(resultado.filas, kCambiosMostrados); fila++) {
      const campos = [];
      for (let c = 0; c < columnas; c++) {
        campos.push(TextoDe(modulo, modulo._ovrgen_campo_cambio(fila, c), kWindows1252));
      }
      resultado.primeras.push(campos);
    }
  }
  modulo._ovrgen_soltar();
  return resultado;
}

// The module is compiled as soon as the worker starts, while the user chooses a document; the page
// learns its limits from it. A failure to compile shows when a document asks for the module.
Modulo().then(
  function (modulo) {
    limites.documento = modulo._ovrgen_limite_documento();
    limites.memoria = modulo._ovrgen_memoria_maxima();
    postMessage(limites);
  },
  function () {},
);

onmessage = async function (evento) {
  const pedido = evento.data;
  try {
    if (pedido.tipo === "preparar") {
      postMessage(await Preparar(pedido.documento, pedido.nombre));
    } else if (pedido.tipo === "frase_pdf") {
      const texto = await FrasePdf(pedido.clase, pedido.nombre, pedido.detalle);
      postMessage({ tipo: "frase", texto: texto, rol: pedido.rol });
    } else if (pedido.tipo === "comparar") {
      postMessage(await Comparar(pedido.anterior, pedido.nuevo));
    } else if (pedido.tipo === "pdf") {
      postMessage(await MaquetarPdf(pedido.palabras, pedido.nombre));
    } else if (await EsPdf(pedido.documento)) {
      postMessage({ tipo: "pdf" });
    } else {
      postMessage(await Convertir(pedido.documento, pedido.nombre, 0, false));
    }
  } catch (error) {
    const fallo = error instanceof Fallo ? error : new Fallo("interno");
    if (fallo.clase === "escaneado") {
      // A PDF without any word, as the converter found laying it out: the console's sentence.
      postMessage({ tipo: "frase", texto: await FrasePdf("escaneado", pedido.nombre, "") });
      return;
    }
    postMessage({
      tipo: "fallo",
      clase: fallo.clase,
      bytes: fallo.bytes,
      limite: limites.documento,
      memoria: limites.memoria,
      detalle: String(error && error.message ? error.message : error),
    });
  }
};
