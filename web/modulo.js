// Runs inside the module that emscripten writes (--pre-js). The WebAssembly is in the script as a
// data: URL (SINGLE_FILE), and in a worker emscripten would fetch that URL: a request, which the
// page's Content-Security-Policy forbids and reports on the console. So the module is made here
// from the bytes decoded in place.
Module["instantiateWasm"] = function (importaciones, recibir) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), importaciones).then(
    function (resultado) {
      recibir(resultado.instance, resultado.module);
    },
    function (error) {
      Module["fallar"](error);
    },
  );
  return {};
};
