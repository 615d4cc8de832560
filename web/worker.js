// The worker: it owns the converter (the module above, made by CrearModulo) and runs a conversion
// or a preparation for the page, so that the page never waits on either. The page sends
//   {tipo: "convertir", documento: Blob}                 a document to convert
//   {tipo: "preparar", documento: Blob, opciones: [...]} a document to prepare, then convert
// and gets back
//   {tipo: "progreso", hechos, total}                    between pieces of the document
//   {tipo: "resultado", ...}                             what Convertir below gives
//   {tipo: "fallo", clase, bytes, limite, detalle}       what went wrong (see Fallo)
// After a failure the page ends this worker and starts another, with a fresh module.
"use strict";

// A document larger than this is refused before it is read. The converter holds the document's
// rows in its own memory, at most 256 MiB (web/CMakeLists.txt), about 1.5 times the document at
// its peak; the page says so.
const kLimiteBytes = 100 * 1000 * 1000;
// The document is read as the browser streams it, and handed to the converter in pieces of at most
// this size, the size of the module's piece buffer (ovrgen_web.cpp); the worker reports its
// progress between the stream's chunks. Read as a stream, a 20 MB document takes about 100 ms in
// Chromium; read as slices of 1 MiB, about 300 ms.
const kTramo = 256 * 1024;
// The first rows of the table that the page shows.
const kFilasMostradas = 50;

let promesaModulo = null;
let trozosTabla = [];

class Fallo extends Error {
  // clase: "vacio" (no byte), "grande" (over kLimiteBytes), "binario" (not text), "pdf" (a PDF
  // file, not its text), "memoria" (more than the converter's memory), "interno" (anything
  // else); bytes: the document's size, for "grande".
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

function Exigir(estado) {
  if (estado === 1) throw new Fallo("memoria");
  if (estado !== 0) throw new Fallo("interno");
}

// The bytes of the module's last text (ovrgen_texto), as Windows-1252 text.
function Texto(modulo) {
  const inicio = modulo._ovrgen_texto();
  const bytes = modulo.HEAPU8.subarray(inicio, inicio + modulo._ovrgen_texto_bytes());
  return new TextDecoder("windows-1252").decode(bytes);
}

function Lineas(texto) {
  return texto === "" ? [] : texto.split("\n");
}

// What the first bytes of a document say about it: "utf16" (a UTF-16 byte-order mark, or a NUL
// byte between two ASCII letters, as the converter's own warning judges), "binario" (other NUL
// bytes: an image, an archive, a word processor's file), "pdf" (a PDF file itself, not its text),
// or "texto".
function Clase(bytes) {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return "utf16";
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return "utf16";
  if (String.fromCharCode.apply(null, bytes.subarray(0, 5)) === "%PDF-") return "pdf";
  const letra = (b) => (b >= 0x41 && b <= 0x5a) || (b >= 0x61 && b <= 0x7a);
  let nul = false;
  for (let k = bytes.indexOf(0); k >= 0; k = bytes.indexOf(0, k + 1)) {
    if (k > 0 && letra(bytes[k - 1]) && letra(bytes[k + 1])) return "utf16";
    nul = true;
  }
  return nul ? "binario" : "texto";
}

// One conversion of `documento`, read piece by piece: the table as a Blob of the bytes the
// converter gave, its row count, the warning lines, whether preparing would help and with which
// options, the first rows and the summary per area, and how long the conversion took, from the
// first byte read to the table in hand (the summary is read after that).
async function Convertir(documento) {
  const modulo = await Modulo();
  const inicio = performance.now();
  if (documento.size === 0) throw new Fallo("vacio");
  if (documento.size > kLimiteBytes) throw new Fallo("grande", documento.size);
  const primeros = new Uint8Array(await documento.slice(0, 65536).arrayBuffer());
  const clase = Clase(primeros);
  if (clase === "binario" || clase === "pdf") throw new Fallo(clase);

  Exigir(modulo._ovrgen_empezar(documento.size));
  const tramo = modulo._ovrgen_tramo();
  let aviso = inicio;
  const lector = documento.stream().getReader();
  for (let leidos = 0; ; ) {
    const { done: fin, value: bloque } = await lector.read();
    if (fin) break;
    for (let k = 0; k < bloque.length; k += kTramo) {
      const pieza = bloque.subarray(k, k + kTramo);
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
  trozosTabla = [];
  Exigir(modulo._ovrgen_exportar());
  const trozos = trozosTabla;
  trozosTabla = [];
  const tabla = new Blob(trozos, { type: "text/csv" });
  const filas = modulo._ovrgen_filas();
  Exigir(modulo._ovrgen_avisos());
  const avisos = Lineas(Texto(modulo));
  const aconsejarPreparar = modulo._ovrgen_aconsejar_preparar() === 1;
  Exigir(modulo._ovrgen_opciones());
  const opciones = Lineas(Texto(modulo));
  modulo._ovrgen_soltar();
  const milisegundos = performance.now() - inicio;

  const lectura = LeerTabla(trozos);
  return {
    tipo: "resultado",
    tabla: tabla,
    filas: filas,
    avisos: avisos,
    aconsejarPreparar: aconsejarPreparar,
    opciones: opciones,
    utf16: clase === "utf16",
    encabezado: lectura.encabezado,
    primeras: lectura.primeras,
    resumen: lectura.resumen,
    bytes: documento.size,
    milisegundos: milisegundos,
  };
}

// Prepares `documento` as --prepare does, with the options that the conversion's advice named,
// then converts the prepared document. The result also carries the prepared document and the
// note about characters that Windows-1252 lacks.
async function Preparar(documento, opciones) {
  if (documento.size === 0) throw new Fallo("vacio");
  if (documento.size > kLimiteBytes) throw new Fallo("grande", documento.size);
  const modulo = await Modulo();
  const bytes = new Uint8Array(await documento.arrayBuffer());
  const destino = modulo._ovrgen_documento(bytes.length);
  if (destino === 0) throw new Fallo("memoria");
  modulo.HEAPU8.set(bytes, destino);
  const texto = new TextEncoder().encode(opciones.join("\n") + "\0");
  const lugar = modulo._malloc(texto.length);
  if (lugar === 0) throw new Fallo("memoria");
  modulo.HEAPU8.set(texto, lugar);
  const estado = modulo._ovrgen_preparar(lugar);
  modulo._free(lugar);
  Exigir(estado);
  const preparado = new Blob([
    modulo.HEAPU8.slice(
      modulo._ovrgen_documento_datos(),
      modulo._ovrgen_documento_datos() + modulo._ovrgen_documento_bytes(),
    ),
  ]);
  const nota = Texto(modulo).replace(/\n$/, "");
  modulo._ovrgen_soltar_documento();
  const resultado = await Convertir(preparado);
  resultado.preparado = preparado;
  resultado.nota = nota;
  return resultado;
}

// The table's rows, read from its bytes: the header, the first kFilasMostradas rows, and per
// knowledge area (in the order the areas first appear) its unit rows, topics, sub-items, outcomes
// by level and the Core-Tier1 and Core-Tier2 hours of its unit rows. A row counts only the first
// time its NUM_SEC appears: the copies that the "PL" redistribution appends repeat the NUM_SEC
// of the row they copy.
function LeerTabla(trozos) {
  const decodificador = new TextDecoder("windows-1252");
  let texto = "";
  for (const trozo of trozos) texto += decodificador.decode(trozo, { stream: true });
  texto += decodificador.decode();

  let encabezado = null;
  const primeras = [];
  const areas = new Map();
  const vistos = new Set();
  CadaFila(texto, function (campos) {
    if (encabezado === null) {
      encabezado = campos;
      return;
    }
    if (primeras.length < kFilasMostradas) primeras.push(campos);
    const [, area, , numSec, codigo, , nivel, tier1, tier2, descripcion] = campos;
    if (vistos.has(numSec)) return;
    vistos.add(numSec);
    let cuenta = areas.get(area);
    if (cuenta === undefined) {
      cuenta = { area: area, unidades: 0, topicos: 0, subtemas: 0, niveles: {} };
      cuenta.tier1 = cuenta.tier2 = 0;
      areas.set(area, cuenta);
    }
    if (codigo === "k") {
      cuenta.unidades += 1;
      cuenta.tier1 += Horas(tier1);
      cuenta.tier2 += Horas(tier2);
    } else if (codigo === "t") {
      if (descripcion !== undefined && descripcion.startsWith("----->")) cuenta.subtemas += 1;
      else cuenta.topicos += 1;
    } else if (codigo === "o") {
      cuenta.niveles[nivel] = (cuenta.niveles[nivel] || 0) + 1;
    }
  });
  return { encabezado: encabezado || [], primeras: primeras, resumen: Array.from(areas.values()) };
}

// Hours as the table writes them ("3 ", "12"): an integer once the blanks around it are gone;
// anything else counts as 0.
function Horas(texto) {
  const limpio = (texto || "").trim();
  return /^\d+$/.test(limpio) ? parseInt(limpio, 10) : 0;
}

// Calls `tomar` with the columns of each row of a CSV text: a quoted column with its doubled
// quotes made single, rows ending at CR LF (or a lone LF or CR) outside quotes.
function CadaFila(texto, tomar) {
  const n = texto.length;
  let campos = [];
  let k = 0;
  while (k < n) {
    if (texto.charCodeAt(k) === 34) {
      let campo = "";
      let desde = k + 1;
      for (;;) {
        const comilla = texto.indexOf('"', desde);
        if (comilla < 0) {
          campo += texto.slice(desde);
          k = n;
          break;
        }
        if (texto.charCodeAt(comilla + 1) === 34) {
          campo += texto.slice(desde, comilla + 1);
          desde = comilla + 2;
          continue;
        }
        campo += texto.slice(desde, comilla);
        k = comilla + 1;
        break;
      }
      campos.push(campo);
    } else {
      let fin = k;
      for (let c; fin < n && (c = texto.charCodeAt(fin)) !== 44 && c !== 13 && c !== 10; ) fin++;
      campos.push(texto.slice(k, fin));
      k = fin;
    }
    const c = texto.charCodeAt(k);
    if (c === 44) {
      k += 1;
      if (k === n) campos.push("");
      continue;
    }
    k += c === 13 && texto.charCodeAt(k + 1) === 10 ? 2 : 1;
    tomar(campos);
    campos = [];
  }
  if (campos.length > 0) tomar(campos);
}

// The module is compiled as soon as the worker starts, while the user chooses a document; a
// failure to compile shows when a document asks for the module.
Modulo().catch(function () {});

onmessage = async function (evento) {
  const pedido = evento.data;
  try {
    const resultado =
      pedido.tipo === "preparar"
        ? await Preparar(pedido.documento, pedido.opciones)
        : await Convertir(pedido.documento);
    postMessage(resultado);
  } catch (error) {
    const fallo = error instanceof Fallo ? error : new Fallo("interno");
    postMessage({
      tipo: "fallo",
      clase: fallo.clase,
      bytes: fallo.bytes,
      limite: kLimiteBytes,
      detalle: String(error && error.message ? error.message : error),
    });
  }
};
