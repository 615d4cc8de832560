// The page: it reads the document the user chooses or drops, hands it to the worker (worker.js,
// which runs the converter), and shows what comes back: the warnings with the offer to prepare,
// the table to download first, then the warnings with the offer to prepare, the curriculum at a
// glance, the first rows and, folded, how the text was read and prepared; then it puts the focus
// on the result. An earlier draft, chosen or dropped on a box of its own, is compared with the
// document, which stays the new draft: once both are converted the page offers the change table
// and shows the summary of changes and the changed elements, each beside its earlier form with
// the words that differ marked. A PDF, which the worker tells by its bytes, is read here with
// Mozilla's PDF.js page by page, its words with their places written in pdftotext -bbox's form
// (palabras_pdf.js) and handed to the worker, whose converter lays them out as the console does.
// Nothing here converts, counts, names or decides: the figures, names and sentences are the
// converter's, and this script lays them out (and marks the words that differ, for the eye).
"use strict";

// The worker's text, from the function that worker.js defines. A page opened from the disk may
// not start a worker from a file, but it may from a Blob.
const urlTrabajador = URL.createObjectURL(
  new Blob(["(" + OvrgenTrabajador.toString() + ")();"], { type: "text/javascript" }),
);

// PDF.js's own worker, from the function that pdf-trabajador.js defines, started in the same way.
// It is a worker of its own rather than part of the converter's: PDF.js's worker code answers every
// message of the worker it runs in, so the two would share one channel, and a PDF that PDF.js
// cannot read leaves its worker to be ended without losing the converter's module.
const urlTrabajadorPdf = URL.createObjectURL(
  new Blob(["(" + OvrgenPdfTrabajador.toString() + ")();"], { type: "text/javascript" }),
);

// A conversion that takes longer than this shows its progress.
const kEsperaProgreso = 500;

const $ = (id) => document.getElementById(id);
const principal = document.querySelector("main");

let trabajador = null;
let ocupado = false;
let temporizador = 0;
let documento = null; // the file last chosen, or the text laid out from it when it is a PDF
let nombre = "";
let inicio = 0; // when the file was chosen (performance.now())
let lectura = 0; // counts the files chosen, so that a PDF still being read knows it is given up
let trabajadorPdf = null; // PDF.js's worker (a pdfjsLib.PDFWorker), once a PDF has asked for it
const enlaces = {}; // the object URL of each download link, given back when replaced
// The request that the worker is running: "documento" for the document's conversion, "cambios"
// for the comparison with the earlier draft (or the sentence about an earlier draft's PDF).
let enCurso = "";
// The earlier draft: the file chosen, its name, the words read from it when it is a PDF, and the
// sentence about it when its PDF could not be read; null when none is chosen.
let anterior = null;
// What the result shown was converted from, as the comparison sends it to the worker again:
// {documento, nombre, pdf, preparado} (worker.js); null when no result is shown.
let actual = null;
// The PDF being read for each role ("documento", "anterior"), by a mark of its own; 0 when none.
const leyendo = { documento: 0, anterior: 0 };
let marcas = 0;
let enfocarCambios = false; // whether the next comparison shown takes the focus
let estadoPrevio = ""; // what the status line said before the comparison, said again after it
let avisosDocumento = []; // the warning lines of the document shown, and of the earlier draft
let avisosAnterior = [];

function NuevoTrabajador() {
  if (trabajador !== null) trabajador.terminate();
  trabajador = new Worker(urlTrabajador);
  trabajador.onmessage = (evento) => Recibir(evento.data);
  trabajador.onerror = (evento) => {
    evento.preventDefault();
    Recibir({ tipo: "fallo", clase: "interno", detalle: evento.message });
  };
}

// Sends a request to the worker; a request still running is given up, with its worker. `estado`
// says what is being done, when it is not a conversion of the document.
function Pedir(pedido, estado) {
  if (ocupado) NuevoTrabajador();
  ocupado = true;
  enCurso = pedido.tipo === "comparar" || pedido.rol === "anterior" ? "cambios" : "documento";
  principal.setAttribute("aria-busy", "true");
  const acciones = {
    preparar: "Preparing ",
    pdf: "Laying out and converting the words of ",
    frase_pdf: "Reading ",
  };
  $("estado").textContent = estado || (acciones[pedido.tipo] || "Converting ") + nombre + "…";
  $("error").hidden = true;
  $("barra").value = 0;
  clearTimeout(temporizador);
  temporizador = setTimeout(() => {
    $("progreso").hidden = false;
  }, kEsperaProgreso);
  trabajador.postMessage(pedido);
}

function Terminar() {
  ocupado = false;
  clearTimeout(temporizador);
  $("progreso").hidden = true;
  principal.setAttribute("aria-busy", "false");
}

function Recibir(mensaje) {
  if (mensaje.tipo === "limites") {
    MostrarLimites(mensaje);
    return;
  }
  if (mensaje.tipo === "nombres") {
    MostrarNombres(mensaje);
    return;
  }
  if (mensaje.tipo === "progreso") {
    $("barra").value = mensaje.hechos / mensaje.total;
    return;
  }
  if (mensaje.tipo === "pdf") {
    // The worker is free again, and the page reads the PDF.
    ocupado = false;
    if (mensaje.rol === "anterior") LeerPdfAnterior();
    else LeerPdfDocumento();
    return;
  }
  const cambios = enCurso === "cambios";
  Terminar();
  if (mensaje.tipo === "fallo") {
    // The worker's module may be left without memory, or in any state: the next document gets a
    // fresh one.
    NuevoTrabajador();
    if (cambios) MostrarFalloCambios(mensaje);
    else MostrarFallo(mensaje);
    return;
  }
  if (mensaje.tipo === "frase" && mensaje.rol === "anterior") {
    // The sentence about the earlier draft's PDF, which could not be read: it stands for the
    // comparison until another earlier draft is chosen.
    anterior.frase = mensaje.texto;
    MostrarSinComparacion(mensaje.texto);
    return;
  }
  if (mensaje.tipo === "frase") {
    // The sentence about a PDF that could not be read.
    MostrarError(mensaje.texto);
    return;
  }
  if (mensaje.tipo === "cambios") {
    MostrarCambios(mensaje);
    return;
  }
  MostrarResultado(mensaje);
  Comparar();
}

function Elegir(archivo) {
  if (!archivo) return;
  documento = archivo;
  nombre = archivo.name;
  inicio = performance.now();
  lectura++;
  leyendo.documento = 0;
  enfocarCambios = false;
  actual = null;
  avisosDocumento = [];
  $("consejo").hidden = true;
  OcultarResultados();
  Pedir({ tipo: "convertir", documento: archivo, nombre: nombre });
}

// The earlier draft chosen or dropped: it is compared with the document shown, or converted alone
// until there is one. A comparison under way with the draft before it is given up; the document's
// own conversion is not, and the comparison follows it.
function ElegirAnterior(archivo) {
  if (!archivo) return;
  anterior = { archivo: archivo, nombre: archivo.name, palabras: null, frase: null };
  leyendo.anterior = 0;
  $("nombre-anterior").textContent = archivo.name;
  $("anterior-elegido").hidden = false;
  $("seccion-cambios").hidden = true;
  avisosAnterior = [];
  MostrarAvisos();
  enfocarCambios = true;
  Comparar();
}

// No earlier draft any more: its comparison, running or shown, goes.
function OlvidarAnterior() {
  anterior = null;
  leyendo.anterior = 0;
  $("anterior-elegido").hidden = true;
  $("archivo-anterior").value = "";
  $("seccion-cambios").hidden = true;
  avisosAnterior = [];
  MostrarAvisos();
  if (ocupado && enCurso === "cambios") {
    NuevoTrabajador();
    Terminar();
    $("estado").textContent = estadoPrevio;
  }
}

// Asks the worker to compare the earlier draft with the document shown (or to convert it alone,
// when no document is shown), giving up a comparison under way, once nothing else is: a
// conversion of the document or a reading of either PDF calls it again when it ends.
function Comparar() {
  if (anterior === null || (ocupado && enCurso !== "cambios")) return;
  if (leyendo.documento || leyendo.anterior) return;
  if (anterior.frase !== null) {
    MostrarSinComparacion(anterior.frase);
    return;
  }
  const borrador = {
    documento: anterior.palabras || anterior.archivo,
    nombre: anterior.nombre,
    pdf: anterior.palabras !== null,
    preparado: 0,
  };
  const estado =
    actual === null
      ? "Converting the earlier draft " + anterior.nombre + "…"
      : "Comparing " + anterior.nombre + " with " + actual.nombre + "…";
  if (enCurso !== "cambios" || !ocupado) estadoPrevio = $("estado").textContent;
  Pedir({ tipo: "comparar", anterior: borrador, nuevo: actual }, estado);
}

// A PDF without a page, which poppler refuses as damaged ("Invalid page count 0"): the page says
// what the console says of it.
class SinPaginas extends Error {}

// PDF.js's errors for a file that is no readable PDF: a damaged one, or another kind of file.
const kErroresDanado = ["InvalidPDFException", "FormatError"];

// The document's PDF read (LeerPdf), its words then laid out and converted by the worker; the
// reading stops once another file is chosen.
function LeerPdfDocumento() {
  const esta = lectura;
  LeerPdf(documento, nombre, "documento", () => esta === lectura, (palabras) =>
    Pedir({ tipo: "pdf", palabras: palabras, nombre: nombre }),
  );
}

// The earlier draft's PDF read (LeerPdf), its words kept for every comparison with it; the reading
// stops once another earlier draft is chosen.
function LeerPdfAnterior() {
  const este = anterior;
  LeerPdf(este.archivo, este.nombre, "anterior", () => este === anterior, (palabras) => {
    este.palabras = palabras;
    Comparar();
  });
}

// Reads the words of the PDF `archivo`, named `nombrePdf`, with PDF.js, page by page, saying which
// page it is on, and gives them in pdftotext -bbox's form to `tomar`, as long as `vigente()` says
// that the page still wants them. A PDF with a password and one that PDF.js cannot read each end
// with their sentence, which the worker gives back with `rol`; the converter tells one without any
// word (a scanned one) when it lays the words out.
async function LeerPdf(archivo, nombrePdf, rol, vigente, tomar) {
  const marca = ++marcas;
  leyendo[rol] = marca;
  // PDF.js's worker is started with the first PDF and kept for the next ones; one that has failed
  // goes. With a worker started for each PDF and the pages asked for one by one, a PDF of 42 pages
  // took 0.55 s in the page; kept, and with the pages asked for at once below, 0.20 s (the
  // console's `ovrgen guideline.pdf`: 0.09 s; tools/benchmark.py --web-pdf).
  if (trabajadorPdf === null) {
    trabajadorPdf = new pdfjsLib.PDFWorker({ port: new Worker(urlTrabajadorPdf) });
  }
  const hilo = trabajadorPdf;
  // No eval (the Content-Security-Policy forbids it), and nothing fetched: no font is loaded
  // into the page, and the character maps and standard fonts that PDF.js could fetch serve the
  // drawing of pages, not their text, so no address is given for them.
  const tarea = pdfjsLib.getDocument({
    data: new Uint8Array(await archivo.arrayBuffer()),
    worker: hilo,
    isEvalSupported: false,
    disableFontFace: true,
    verbosity: pdfjsLib.VerbosityLevel.ERRORS,
  });
  let fallo = false;
  try {
    const pdf = await tarea.promise;
    if (pdf.numPages === 0) throw new SinPaginas();
    // Every page is asked for at once, so that PDF.js's worker goes from one to the next without
    // waiting for the page to ask; they are taken, and reported, in order. A page's size and the
    // turn of its coordinates are its viewport's at scale 1, in points, as poppler gives them.
    const pedidas = [];
    for (let k = 1; k <= pdf.numPages; k++) {
      pedidas.push(
        pdf.getPage(k).then(async (pagina) => {
          const vista = pagina.getViewport({ scale: 1 });
          const contenido = await pagina.getTextContent();
          return {
            ancho: vista.width,
            alto: vista.height,
            transformada: vista.transform,
            items: contenido.items,
            estilos: contenido.styles,
          };
        }),
      );
    }
    const paginas = [];
    for (let k = 1; k <= pdf.numPages; k++) {
      if (!vigente()) return;
      $("estado").textContent =
        "Reading page " + k + " of " + pdf.numPages + " of " + nombrePdf + "…";
      $("barra").value = (k - 1) / pdf.numPages;
      paginas.push(await pedidas[k - 1]);
    }
    const palabras = PalabrasPdf(paginas);
    if (!vigente()) return;
    if (leyendo[rol] === marca) leyendo[rol] = 0;
    tomar(new Blob([palabras], { type: "text/html" }));
  } catch (error) {
    fallo = !(error instanceof SinPaginas) && error.name !== "PasswordException";
    if (!vigente()) return;
    if (leyendo[rol] === marca) leyendo[rol] = 0;
    const clase =
      error.name === "PasswordException"
        ? "cifrado"
        : error instanceof SinPaginas || kErroresDanado.includes(error.name)
          ? "danado"
          : "otro";
    // The worker, idle while the page reads the PDF, gives the sentence in the console's words;
    // the page stays busy until it shows it.
    Pedir(
      {
        tipo: "frase_pdf",
        clase: clase,
        nombre: nombrePdf,
        detalle: String(error && error.message !== undefined ? error.message : error),
        rol: rol,
      },
      "Reading " + nombrePdf + "…",
    );
  } finally {
    if (leyendo[rol] === marca) leyendo[rol] = 0;
    await tarea.destroy();
    if (fallo && trabajadorPdf === hilo) {
      trabajadorPdf = null;
      hilo.port.terminate();
      hilo.destroy();
    }
  }
}

function OcultarResultados() {
  const secciones = ["avisos", "preparado", "tabla", "cambios", "resumen", "filas"];
  for (const seccion of secciones) $("seccion-" + seccion).hidden = true;
}

function Tamano(bytes) {
  const [cifra, unidad] = bytes < 1e6 ? [bytes / 1e3, " KB"] : [bytes / 1e6, " MB"];
  return cifra.toLocaleString("en", { maximumFractionDigits: 1 }) + unidad;
}

// Memory in mebibytes, as the converter's limit is set.
function Mebibytes(bytes) {
  return (bytes / 1048576).toLocaleString("en", { maximumFractionDigits: 1 }) + " MiB";
}

// The limits that the worker reports once its converter is ready.
function MostrarLimites(limites) {
  $("limites").textContent =
    "Documents of up to " + Tamano(limites.documento) + "; the converter gets up to " +
    Mebibytes(limites.memoria) + " of memory. A guideline is 1 to 2 MB.";
}

// The names of the downloads, as the converter gives them for the document chosen: in the links'
// download attributes and in every text that names them.
function MostrarNombres(nombres) {
  for (const e of document.querySelectorAll(".nombre-tabla")) e.textContent = nombres.tabla;
  for (const e of document.querySelectorAll(".nombre-preparado")) e.textContent = nombres.preparado;
  $("descarga").download = nombres.tabla;
  $("enlace-preparado").download = nombres.preparado;
}

function MostrarFallo(fallo) {
  const textos = {
    grande:
      nombre + " is " + Tamano(fallo.bytes) + ", and the page converts documents of up to " +
      Tamano(fallo.limite) + ". The ovrgen program has no such limit.",
    memoria:
      nombre + " needs more memory than the page gives the converter (" +
      Mebibytes(fallo.memoria) + "), so it was not converted. The ovrgen program converts it.",
    interno:
      "The conversion of " + nombre + " failed unexpectedly (" + fallo.detalle + "). The page is " +
      "ready for another document.",
  };
  MostrarError(textos[fallo.clase] || textos.interno);
}

// What went wrong in the comparison, in place of the change table. The document shown was
// converted within the page's limits, so a draft over them is the earlier one.
function MostrarFalloCambios(fallo) {
  const dos =
    actual === null ? anterior.nombre : "Comparing " + anterior.nombre + " with " + actual.nombre;
  const textos = {
    grande:
      anterior.nombre + " is " + Tamano(fallo.bytes) + ", and the page converts documents of " +
      "up to " + Tamano(fallo.limite) + ". The ovrgen program has no such limit.",
    memoria:
      dos + " needs more memory than the page gives the converter (" + Mebibytes(fallo.memoria) +
      "), so there is no change table. The ovrgen program compares them.",
    interno:
      "The comparison of " + anterior.nombre + " failed unexpectedly (" + fallo.detalle + ").",
  };
  MostrarSinComparacion(textos[fallo.clase] || textos.interno);
}

// Shows `texto` in place of any result, and puts the focus on it.
function MostrarError(texto) {
  actual = null;
  avisosDocumento = [];
  $("consejo").hidden = true;
  OcultarResultados();
  $("estado").textContent = "";
  $("error").textContent = texto;
  $("error").hidden = false;
  $("error").focus();
}

// Points a download link at `datos`, giving back the URL it had.
function Enlazar(id, datos) {
  if (enlaces[id]) URL.revokeObjectURL(enlaces[id]);
  enlaces[id] = URL.createObjectURL(datos);
  $(id).href = enlaces[id];
}

function MostrarResultado(r) {
  const segundos = (r.milisegundos / 1000).toLocaleString("en", { maximumFractionDigits: 3 });
  const hecho = r.preparado === undefined ? "Converted " : "Prepared and converted ";
  $("estado").textContent = hecho + nombre + " (" + Tamano(r.bytes) + ") in " + segundos + " s.";
  $("origen-pdf").hidden = r.pdf === undefined;
  // What the comparison with an earlier draft converts again: the text converted, or the PDF's
  // words (below).
  actual = {
    documento: r.preparado === undefined ? documento : r.preparado,
    nombre: nombre,
    pdf: false,
    preparado: r.preparado === undefined ? 0 : 1,
  };
  if (r.pdf !== undefined) {
    // From the file given to the table in hand, the reading of the PDF included.
    const todo = ((performance.now() - inicio) / 1000).toLocaleString("en", {
      maximumFractionDigits: 3,
    });
    $("estado").textContent =
      "Read " + nombre + " (" + Tamano(documento.size) + "), then laid out and converted its " +
      "words in " + todo + " s.";
    documento = r.preparado;
    actual = { documento: r.pdf.palabras, nombre: nombre, pdf: true, preparado: 0 };
    Enlazar("enlace-palabras", r.pdf.palabras);
    $("enlace-palabras").download = r.pdf.nombre;
    $("nombre-palabras").textContent = r.pdf.nombre;
  }
  $("cuenta-filas").textContent = r.filas.toLocaleString("en") + (r.filas === 1 ? " row" : " rows");
  Enlazar("descarga", r.tabla);
  // What `ovrgen FILE` refuses to write over an earlier table, the page does not offer either.
  $("parrafo-descarga").hidden = r.sinTabla !== "";
  $("sin-tabla").hidden = r.sinTabla === "";
  $("sin-tabla").textContent = r.sinTabla ? "No table: " + r.sinTabla + "." : "";
  $("seccion-tabla").hidden = false;
  MostrarAvisos(r);
  MostrarResumen(r.resumen);
  MostrarFilas(r);
  // How the text was read and prepared: folded, for whoever wants to look.
  $("seccion-preparado").hidden = r.preparado === undefined;
  $("detalles-preparado").open = false;
  if (r.preparado !== undefined) {
    Enlazar("enlace-preparado", r.preparado);
    $("nota-preparado").textContent = r.nota;
    $("nota-preparado").hidden = r.nota === "";
  }
  EnfocarResultado();
}

// The focus goes to the heading of the result's first section, the table's, and that section is
// brought to the top of the window, so that its download is the first thing in view and the
// keyboard and a screen reader go on from it; the button or the chooser that started it may now
// be hidden, and the focus would fall back to the top of the page.
function EnfocarResultado() {
  const titulos = document.querySelectorAll("main > section:not([hidden]) > h2[tabindex]");
  if (titulos.length === 0) return;
  titulos[0].focus({ preventScroll: true });
  titulos[0].parentElement.scrollIntoView({ block: "start" });
}

// The warnings of the document shown with the offer to prepare it (from the result `r`), and
// those of the earlier draft; once there is an earlier draft each list stands under its
// document's name.
function MostrarAvisos(r) {
  if (r !== undefined) {
    avisosDocumento = r.avisos;
    $("consejo").hidden = !r.aconsejarPreparar;
    $("opciones").textContent = r.opciones ? "(with " + r.opciones + ")" : "";
  }
  ListaAvisos($("avisos"), avisosDocumento);
  ListaAvisos($("avisos-anterior"), avisosAnterior);
  const nombrados = anterior !== null;
  $("avisos-de").hidden = !nombrados || avisosDocumento.length === 0;
  $("avisos-de").textContent = nombre;
  $("grupo-avisos-anterior").hidden = avisosAnterior.length === 0;
  $("avisos-anterior-de").textContent =
    anterior === null ? "" : anterior.nombre + ", the earlier draft";
  const conDocumento = !$("seccion-tabla").hidden;
  $("seccion-avisos").hidden =
    (!conDocumento || (avisosDocumento.length === 0 && $("consejo").hidden)) &&
    avisosAnterior.length === 0;
}

function ListaAvisos(lista, lineas) {
  lista.replaceChildren();
  for (const linea of lineas) {
    const elemento = document.createElement("li");
    const texto = document.createElement("samp");
    texto.textContent = linea;
    elemento.append(texto);
    lista.append(elemento);
  }
}

function Celda(fila, etiqueta, texto, atributos) {
  const celda = document.createElement(etiqueta);
  celda.textContent = texto;
  for (const [nombreAtributo, valor] of Object.entries(atributos || {})) {
    celda.setAttribute(nombreAtributo, valor);
  }
  fila.append(celda);
  return celda;
}

// The columns of the long texts, by their names in the table: the unit's name and the description.
const kColumnaUnidad = "STR_KU";
const kColumnaDescripcion = "STR_DESCRIPTION";

// What a phone's row card calls each column, by the column's name in the table: words instead of
// the table's names. The description needs no label, and the columns that hold the same text in
// every row (ID_KU "0", STR_LG "en") are left off the cards.
const kEtiquetas = {
  STR_KA: "Area",
  STR_KU: "Unit",
  NUM_SEC: "Line",
  COD_T: "Kind",
  COD_LEVEL: "Level",
  NUM_TIER_1: "Core-Tier1 hours",
  NUM_TIER_2: "Core-Tier2 hours",
};

function MostrarFilas(r) {
  const tabla = $("filas");
  $("leyenda-filas").textContent =
    r.filas > r.primeras.length
      ? "The first " + r.primeras.length + " of " + r.filas.toLocaleString("en") + " rows"
      : "All " + r.filas + " rows";
  const cabecera = document.createElement("tr");
  cabecera.setAttribute("role", "row");
  for (const columna of r.encabezado) {
    Celda(cabecera, "th", columna, { scope: "col", role: "columnheader" });
  }
  tabla.tHead.replaceChildren(cabecera);
  const cuerpo = tabla.tBodies[0];
  cuerpo.replaceChildren();
  for (const campos of r.primeras) {
    const fila = document.createElement("tr");
    fila.setAttribute("role", "row");
    // Each cell carries its column's label in words, which the narrow layout shows before it.
    campos.forEach((campo, k) => {
      const columna = r.encabezado[k];
      const atributos = { role: "cell" };
      if (kEtiquetas[columna] !== undefined) atributos["data-etiqueta"] = kEtiquetas[columna];
      else if (columna !== kColumnaDescripcion) atributos.class = "fija";
      if (columna === kColumnaUnidad) atributos.class = "texto";
      if (columna === kColumnaDescripcion) atributos.class = "texto descripcion";
      Celda(fila, "td", campo, atributos);
    });
    cuerpo.append(fila);
  }
  $("seccion-filas").hidden = r.primeras.length === 0;
}

// The summary as the converter gives it: per area and for all areas, units, topics, sub-items,
// outcomes at each of its levels and hours.
function MostrarResumen(resumen) {
  $("seccion-resumen").hidden = resumen.areas.length === 0;
  if (resumen.areas.length === 0) return;
  const niveles = resumen.niveles;
  const tabla = $("resumen");

  const cabecera = document.createElement("tr");
  const segunda = document.createElement("tr");
  Celda(cabecera, "th", "Area", { scope: "col", rowspan: "2" });
  Celda(cabecera, "th", "Units", { scope: "col", rowspan: "2" });
  Celda(cabecera, "th", "Topics", { scope: "col", rowspan: "2" });
  Celda(cabecera, "th", "Sub-items", { scope: "col", rowspan: "2" });
  if (niveles.length > 0) {
    const ancho = String(niveles.length);
    Celda(cabecera, "th", "Outcomes by level", { scope: "colgroup", colspan: ancho });
    for (const nivel of niveles) {
      const titulo = nivel.nombre === "" ? nivel.codigo : nivel.codigo + " (" + nivel.nombre + ")";
      Celda(segunda, "th", titulo, { scope: "col" });
    }
  }
  Celda(cabecera, "th", "Core-Tier1 hours", { scope: "col", rowspan: "2" });
  Celda(cabecera, "th", "Core-Tier2 hours", { scope: "col", rowspan: "2" });
  tabla.tHead.replaceChildren(cabecera, segunda);

  const cuerpo = tabla.tBodies[0];
  cuerpo.replaceChildren(...resumen.areas.map(FilaResumen));
  tabla.tFoot.replaceChildren(FilaResumen(resumen.total));
  MostrarTotales(resumen);
  DibujarHoras(resumen.areas);
}

// The totals of all areas, the figures of the summary table's last row, each after its name.
function MostrarTotales(resumen) {
  const total = resumen.total;
  const cifras = [
    ["Units", total.unidades],
    ["Topics", total.topicos],
    ["Sub-items", total.subtemas],
    ...resumen.niveles.map((nivel, j) => [
      "Outcomes " + (nivel.nombre === "" ? nivel.codigo : nivel.codigo + " (" + nivel.nombre + ")"),
      total.resultados[j],
    ]),
    ["Core-Tier1 hours", total.tier1],
    ["Core-Tier2 hours", total.tier2],
  ];
  const lista = $("totales");
  lista.replaceChildren();
  for (const [titulo, cifra] of cifras) {
    const par = document.createElement("div");
    const termino = document.createElement("dt");
    const valor = document.createElement("dd");
    termino.textContent = titulo;
    valor.textContent = cifra.toLocaleString("en");
    par.append(termino, valor);
    lista.append(par);
  }
}

function FilaResumen(area) {
  const fila = document.createElement("tr");
  Celda(fila, "th", area.area, { scope: "row" });
  const cifras = [area.unidades, area.topicos, area.subtemas, ...area.resultados];
  cifras.push(area.tier1, area.tier2);
  for (const cifra of cifras) Celda(fila, "td", cifra.toLocaleString("en"), { class: "cifra" });
  return fila;
}

// The bar chart of the hours, in HTML so that its text is the page's own size at any width: a
// legend, then per area its name and a bar of Core-Tier1 hours above one of Core-Tier2 hours, each
// with its figure. A bar's length is its share of the largest figure (style.css: --parte).
function DibujarHoras(areas) {
  const grafico = $("grafico");
  const mayor = Math.max(1, ...areas.map((a) => Math.max(a.tier1, a.tier2)));
  const elemento = (padre, etiqueta, clase, texto) => {
    const e = document.createElement(etiqueta);
    e.className = clase;
    if (texto !== undefined) e.textContent = texto;
    padre.append(e);
    return e;
  };
  const series = [
    ["tier1", "Core-Tier1 hours"],
    ["tier2", "Core-Tier2 hours"],
  ];
  grafico.replaceChildren();
  const leyenda = elemento(grafico, "div", "leyenda");
  for (const [clase, titulo] of series) {
    const entrada = elemento(leyenda, "span", "entrada");
    elemento(entrada, "span", "muestra " + clase);
    entrada.append(titulo);
  }
  for (const area of areas) {
    elemento(grafico, "span", "area", area.area);
    const barras = elemento(grafico, "div", "barras");
    for (const [horas, clase] of [
      [area.tier1, "tier1"],
      [area.tier2, "tier2"],
    ]) {
      const fila = elemento(barras, "div", "horas");
      elemento(fila, "span", "barra " + clase).style.setProperty("--parte", horas / mayor);
      elemento(fila, "span", "cifra-barra", horas.toLocaleString("en"));
    }
  }
}

// The comparison with the earlier draft, as the worker gives it (worker.js, Comparar): the change
// table's download, the summary of changes and the first changed elements, or why there is no
// change table; and the earlier draft's warnings.
function MostrarCambios(c) {
  avisosAnterior = c.anterior.avisos;
  MostrarAvisos();
  // The first draft with nothing to compare says why, as the program does: in the sentence about
  // a PDF without any word, or with the end of a sentence ("old.txt gives no row").
  const fallido = [c.anterior, c.nuevo].find((b) => b !== null && (b.motivo || b.frase));
  if (fallido !== undefined) {
    MostrarSinComparacion(fallido.frase || "Nothing to compare: " + fallido.motivo + ".");
    return;
  }
  if (c.nuevo === null) {
    $("cambios-entre").textContent =
      "The earlier draft " + c.anterior.nombre + " gives " + Filas(c.anterior.filas) + ". " +
      "Choose the document above, the new draft, to see what changed.";
    $("sin-cambios-tabla").hidden = true;
    $("con-cambios").hidden = true;
    MostrarSeccionCambios();
    return;
  }
  $("cambios-entre").textContent =
    "From " + c.anterior.nombre + ", the earlier draft, to " + c.nuevo.nombre + ".";
  $("sin-cambios-tabla").hidden = true;
  $("con-cambios").hidden = false;
  Enlazar("descarga-cambios", c.tabla);
  $("descarga-cambios").download = c.nombre;
  $("nombre-cambios").textContent = c.nombre;
  $("cuenta-cambios").textContent =
    c.filas.toLocaleString("en") + (c.filas === 1 ? " change" : " changes");
  MostrarResumenCambios(c.resumen);
  MostrarElementosCambiados(c);
  MostrarSeccionCambios();
}

function Filas(filas) {
  return filas.toLocaleString("en") + (filas === 1 ? " row" : " rows");
}

// The comparison section saying only why there is no change table: `texto`, a sentence.
function MostrarSinComparacion(texto) {
  $("cambios-entre").textContent =
    actual === null
      ? "The earlier draft is " + anterior.nombre + "."
      : "From " + anterior.nombre + ", the earlier draft, to " + actual.nombre + ".";
  $("sin-cambios-tabla").textContent = texto;
  $("sin-cambios-tabla").hidden = false;
  $("con-cambios").hidden = true;
  MostrarSeccionCambios();
}

// The comparison section shown; it takes the focus when the earlier draft was just chosen.
function MostrarSeccionCambios() {
  $("seccion-cambios").hidden = false;
  $("estado").textContent = estadoPrevio;
  if (!enfocarCambios) return;
  enfocarCambios = false;
  $("titulo-cambios").focus({ preventScroll: true });
  $("seccion-cambios").scrollIntoView({ block: "start" });
}

// The summary of changes, its figures as the converter gives them, in the order of the table's
// header (index.html), or the converter's sentence when nothing changed.
function MostrarResumenCambios(resumen) {
  $("sin-cambios").textContent = resumen.sinCambios;
  $("sin-cambios").hidden = resumen.hayCambios;
  $("region-resumen-cambios").hidden = !resumen.hayCambios;
  $("region-cambios").hidden = !resumen.hayCambios;
  const tabla = $("resumen-cambios");
  tabla.tBodies[0].replaceChildren(...resumen.areas.map(FilaResumenCambios));
  tabla.tFoot.replaceChildren(FilaResumenCambios(resumen.total));
}

function FilaResumenCambios(area) {
  const fila = document.createElement("tr");
  Celda(fila, "th", area.area, { scope: "row" });
  for (const cifra of area.cifras) {
    Celda(fila, "td", cifra.toLocaleString("en"), { class: "cifra" });
  }
  return fila;
}

// What the changed elements' table calls the kinds of row (COD_T), in words.
const kClases = { k: "unit", t: "topic", o: "outcome" };

// Beside a changed element's description: its line, then a unit's hours, or another element's
// level (a unit's row has no level of its own), and the hours columns of another element only
// where they differ (they repeat its unit's hours in its tier). Each is [label, the column of the
// earlier draft, that of the new one, whether a difference is marked].
const kFilaUnidad = "k";
const kLinea = ["line", "OLD_SEC", "NEW_SEC", false];
const kNivel = ["level", "OLD_LEVEL", "NEW_LEVEL", true];
const kHoras = [
  ["Core-Tier1 hours", "OLD_TIER_1", "NEW_TIER_1", true],
  ["Core-Tier2 hours", "OLD_TIER_2", "NEW_TIER_2", true],
];
// The two sides of a change: the prefix of their columns, the element that marks what differs,
// and the label of a narrow screen's card.
const kLados = [
  ["OLD_", "del", "Earlier draft"],
  ["NEW_", "ins", "New draft"],
];

// The first changed elements, one a row: the change, where it stands, then the element in the
// earlier draft beside the element in the new one, the words of their descriptions that differ
// marked, and their line, level or hours, those that differ marked too (the line numbers shift
// with every line added, so they are not). A side without the element (one added or removed)
// says so.
function MostrarElementosCambiados(c) {
  const columna = {};
  c.columnas.forEach((nombreColumna, k) => (columna[nombreColumna] = k));
  $("leyenda-cambios").textContent =
    c.filas > c.primeras.length
      ? "The first " + c.primeras.length + " of " + c.filas.toLocaleString("en") + " changes"
      : c.filas === 1
        ? "The one change"
        : "All " + c.filas + " changes";
  const filas = c.primeras.map((campos) => {
    const campo = (nombreColumna) => campos[columna[nombreColumna]];
    const fila = document.createElement("tr");
    fila.setAttribute("role", "row");
    Celda(fila, "td", campo("CHANGE"), { role: "cell", class: "cambio" });
    const clase = kClases[campo("COD_T")] || campo("COD_T");
    Celda(fila, "td", campo("STR_KA") + " · " + campo("STR_KU") + " · " + clase, {
      role: "cell",
      class: "texto",
    });
    const descripciones = Diferencia(campo("OLD_DESCRIPTION"), campo("NEW_DESCRIPTION"));
    const tiene = kLados.map(([lado]) => TieneLado(campo, lado));
    kLados.forEach(([lado, marca, etiqueta], k) => {
      const celda = Celda(fila, "td", "", {
        role: "cell",
        class: "texto descripcion",
        "data-etiqueta": etiqueta,
      });
      if (!tiene[k]) {
        Celda(celda, "span", "not in this draft", { class: "ausente" });
        return;
      }
      const texto = document.createElement("span");
      texto.className = "texto-cambio";
      PonerMarcas(texto, descripciones[k], marca);
      celda.append(texto, Detalles(campo, lado, marca, tiene[0] && tiene[1]));
    });
    return fila;
  });
  $("cambios").tBodies[0].replaceChildren(...filas);
}

// Whether the side `lado` ("OLD_", "NEW_") of a change has the element: any of its columns
// holds something.
function TieneLado(campo, lado) {
  return ["SEC", "LEVEL", "TIER_1", "TIER_2", "DESCRIPTION"].some((c) => campo(lado + c) !== "");
}

// The line and the level or hours of one side of a change, after its description; with both
// sides, what differs marked with `marca`.
function Detalles(campo, lado, marca, ambos) {
  const unidad = campo("COD_T") === kFilaUnidad;
  const detalles = [
    kLinea,
    ...(unidad ? [] : [kNivel]),
    ...kHoras.filter(([, viejo, nuevo]) => unidad || (ambos && campo(viejo) !== campo(nuevo))),
  ];
  const datos = document.createElement("span");
  datos.className = "detalle";
  for (const [titulo, viejo, nuevo, marcar] of detalles) {
    const valor = campo(lado === "OLD_" ? viejo : nuevo);
    if (valor === "") continue;
    if (datos.childNodes.length > 0) datos.append(", ");
    datos.append(titulo + " ");
    const distinto = marcar && ambos && campo(viejo) !== campo(nuevo);
    const elemento = document.createElement(distinto ? marca : "span");
    elemento.textContent = valor;
    datos.append(elemento);
  }
  return datos;
}

// The marks of the words that differ between two descriptions, for the eye only (the change
// table and its kinds are the converter's): the descriptions cut into words and the blanks
// between them, and the longest run of words they share in order (the longest common
// subsequence) left unmarked. Gives each side as a list of runs [text, marked].
// Example: Diferencia("Explain the stack", "Explain a stack") gives
// [[["Explain ", false], ["the", true], [" stack", false]],
//  [["Explain ", false], ["a", true], [" stack", false]]].
const kMayorDiferencia = 250000; // pairs of words compared; beyond, each side is marked whole
function Diferencia(antes, despues) {
  const a = antes.match(/\s+|\S+/g) || [];
  const b = despues.match(/\s+|\S+/g) || [];
  if (a.length * b.length > kMayorDiferencia) {
    return [Trozos(a, a.map(() => antes !== despues)), Trozos(b, b.map(() => antes !== despues))];
  }
  // largo[i * (m + 1) + j]: the longest common subsequence of a[i..] and b[j..].
  const n = a.length;
  const m = b.length;
  const largo = new Uint32Array((n + 1) * (m + 1));
  for (let i = n - 1; i >= 0; i--) {
    for (let j = m - 1; j >= 0; j--) {
      largo[i * (m + 1) + j] =
        a[i] === b[j]
          ? largo[(i + 1) * (m + 1) + j + 1] + 1
          : Math.max(largo[(i + 1) * (m + 1) + j], largo[i * (m + 1) + j + 1]);
    }
  }
  const marcadoA = a.map(() => true);
  const marcadoB = b.map(() => true);
  for (let i = 0, j = 0; i < n && j < m; ) {
    if (a[i] === b[j]) {
      marcadoA[i++] = false;
      marcadoB[j++] = false;
    } else if (largo[(i + 1) * (m + 1) + j] >= largo[i * (m + 1) + j + 1]) {
      i++;
    } else {
      j++;
    }
  }
  return [Trozos(a, marcadoA), Trozos(b, marcadoB)];
}

// The words and blanks `partes` joined into runs of the same marking; a blank between two marked
// words is marked with them, any other blank is not.
function Trozos(partes, marcadas) {
  const blanco = (k) => /^\s/.test(partes[k]);
  const marcada = (k) =>
    blanco(k) ? k > 0 && k + 1 < partes.length && marcadas[k - 1] && marcadas[k + 1] : marcadas[k];
  const trozos = [];
  partes.forEach((parte, k) => {
    const esta = marcada(k);
    if (trozos.length > 0 && trozos[trozos.length - 1][1] === esta) {
      trozos[trozos.length - 1][0] += parte;
    } else {
      trozos.push([parte, esta]);
    }
  });
  return trozos;
}

// Writes the runs of Diferencia into `padre`, each marked run in an element `marca` (del, ins).
function PonerMarcas(padre, trozos, marca) {
  for (const [texto, marcado] of trozos) {
    if (!marcado) {
      padre.append(texto);
      continue;
    }
    const elemento = document.createElement(marca);
    elemento.textContent = texto;
    padre.append(elemento);
  }
}

$("archivo").addEventListener("change", (evento) => Elegir(evento.target.files[0]));
$("archivo-anterior").addEventListener("change", (evento) =>
  ElegirAnterior(evento.target.files[0]),
);
$("olvidar-anterior").addEventListener("click", OlvidarAnterior);
$("preparar").addEventListener("click", () => {
  if (documento !== null) {
    Pedir({
      tipo: "preparar",
      documento: documento,
      nombre: nombre,
    });
  }
});

// The drop zones are an extra to the file choosers: the document's, and the earlier draft's.
function ZonaDeSoltar(zona, elegir) {
  zona.addEventListener("dragover", (evento) => {
    evento.preventDefault();
    zona.classList.add("encima");
  });
  zona.addEventListener("dragleave", () => zona.classList.remove("encima"));
  zona.addEventListener("drop", (evento) => {
    evento.preventDefault();
    zona.classList.remove("encima");
    elegir(evento.dataTransfer.files[0]);
  });
}
ZonaDeSoltar($("zona"), Elegir);
ZonaDeSoltar($("zona-anterior"), ElegirAnterior);

NuevoTrabajador();
