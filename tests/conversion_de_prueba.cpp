/*
 * Runs a document held in memory to its records, its CSV text or a full conversion result. One
 * path drives the line splitter and parser state directly, then redistributes the records in
 * place; the other drives a Conversion through reading, redistribution and export. Both collect
 * the table through a sink that appends each piece and accepts it.
 */
#include "conversion_de_prueba.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "bucle_lineas.h"
#include "csv.h"
#include "diagnostico.h"
#include "estado_parser.h"
#include "redistribucion.h"

namespace ovrgen {

std::string LeerArchivo(const std::string& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) throw std::runtime_error("cannot open " + ruta);
    std::string bytes{std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
    if (archivo.bad()) throw std::runtime_error("cannot read " + ruta);
    return bytes;
}

std::string RutaDelProyecto(const std::string& relativo) {
    return std::string(OVRGEN_SOURCE_DIR) + "/" + relativo;
}

std::string LeerDelProyecto(const std::string& relativo) {
    return LeerArchivo(RutaDelProyecto(relativo));
}

ListaRegistros LeerDocumento(std::string_view documento) {
    EstadoParser estado;
    DivisorLineas divisor(estado);
    divisor.Agregar(documento);
    divisor.Terminar();
    // The list is a member of a local, so without std::move it would be copied on return.
    return std::move(estado.ListaCSV);
}

void RedistribuirResultados(ListaRegistros& lista) { Redistribucion(lista).Aplicar(lista); }

ListaRegistros Convertir(std::string_view documento) {
    ListaRegistros lista = LeerDocumento(documento);
    RedistribuirResultados(lista);
    return lista;
}

std::string TextoCSV(const ListaRegistros& lista) {
    std::string texto;
    EscribirCSV(lista, [&texto](std::string_view tramo) {
        texto.append(tramo);
        return true;
    });
    return texto;
}

void AgregarFilaCSV(const VistaArea& registro, std::string& salida) {
    ListaRegistros lista;
    lista.push_back(registro);
    // A one-record table is the header, CR LF and the row; the 2 skips that CR LF, leaving the row
    // with its own line end.
    salida += TextoCSV(lista).substr(kEncabezadoCSV.size() + 2);
}

void LeerYRedistribuir(Conversion& conversion, std::string_view documento, std::size_t trozo) {
    // An empty document leaves the step at 0, but the loop then never runs. Ten bytes in pieces of
    // 4 go over as 4, 4 and 2, since substr clips the last.
    if (trozo == 0) trozo = documento.size();
    for (std::size_t inicio = 0; inicio < documento.size(); inicio += trozo)
        conversion.Agregar(documento.substr(inicio, trozo));
    conversion.TerminarLectura();
    conversion.Redistribuir();
}

std::string TablaExportada(const Conversion& conversion) {
    std::string tabla;
    const bool completa = conversion.Exportar([&tabla](std::string_view tramo) {
        tabla.append(tramo);
        return true;
    });
    // The sink above always returns true, so false here means Exportar contradicts it.
    if (!completa) throw std::logic_error("Exportar reports a refusal that its sink never gave");
    return tabla;
}

SalidaConversion Convertida(std::string_view documento, std::size_t trozo) {
    Conversion conversion;
    LeerYRedistribuir(conversion, documento, trozo);
    SalidaConversion s;
    s.tabla = TablaExportada(conversion);
    s.avisos = AvisosDe(conversion);
    s.filasPropias = conversion.FilasPropias();
    s.copias = conversion.CopiasRedistribuidas();
    return s;
}

}  // namespace ovrgen
