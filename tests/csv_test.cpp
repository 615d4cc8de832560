#include "csv.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "conversion_de_prueba.h"
#include "mensajes.h"
#include "windows1252.h"

namespace ovrgen {
namespace {

VistaArea Vista(const K_Area& r) {
    return {r.STR_KA,    r.STR_KU,     r.NUM_SEC,    r.COD_T,
            r.COD_LEVEL, r.NUM_TIER_1, r.NUM_TIER_2, r.STR_DESCRIPTION};
}

struct CasoFila {
    K_Area registro;
    std::string fila;
};

TEST(AgregarFilaCSV, WritesTheTenColumnsAndQuotesWhereARowWouldBreak) {
    const CasoFila casos[] = {
        {{"SE", "Software Design", "2", "k", "n", "8", "3", ""},
         "0,SE,\"Software Design\",2,k,en,n,8,3,\"\"\r\n"},
        {{"PL", "Unit", "7", "o", "a-e", "0", "2", "Compare, then choose."},
         "0,PL,\"Unit\",7,o,en,a-e,0,2,\"Compare, then choose.\"\r\n"},
        // Inner double quotes are doubled in the quoted columns.
        {{"PL", "The \"U\"", "7", "o", "k", "3", "0", "Say \"hi\""},
         "0,PL,\"The \"\"U\"\"\",7,o,en,k,3,0,\"Say \"\"hi\"\"\"\r\n"},
        {{"PL", "U", "7", "o", "k", "3", "0", "\""}, "0,PL,\"U\",7,o,en,k,3,0,\"\"\"\"\r\n"},
        // A bare column is quoted only when its text holds a comma, a quote, a CR or an LF.
        {{"S,E", "U", "1", "t", "n", "2 ", "0", "x"}, "0,\"S,E\",\"U\",1,t,en,n,2 ,0,\"x\"\r\n"},
        {{"SE", "U", "1", "t", "n", "a\"b", "c\rd", "x"},
         "0,SE,\"U\",1,t,en,n,\"a\"\"b\",\"c\rd\",\"x\"\r\n"},
        {{"SE", "U", "1", "t", "n", "1", "x\ny", "CR\rinside"},
         "0,SE,\"U\",1,t,en,n,1,\"x\ny\",\"CR\rinside\"\r\n"},
        // Bytes above 0x7F are copied as they are.
        {{"SE", "U", "1", "t", "n", "1", "1", "\x93q\x94 \x95 \x96"},
         "0,SE,\"U\",1,t,en,n,1,1,\"\x93q\x94 \x95 \x96\"\r\n"},
        {{}, "0,,\"\",,,en,,,,\"\"\r\n"},
        // Every column quoted and every byte doubled: the largest a row can grow.
        {{"\"\"", "\"", "\"", "\"", "\"", "\"", "\"", "\"\"\""},
         "0,\"\"\"\"\"\",\"\"\"\",\"\"\"\",\"\"\"\",en,\"\"\"\",\"\"\"\",\"\"\"\","
         "\"\"\"\"\"\"\"\"\r\n"},
    };
    for (const CasoFila& caso : casos) {
        std::string fila;
        AgregarFilaCSV(Vista(caso.registro), fila);
        EXPECT_EQ(fila, caso.fila) << "description: " << caso.registro.STR_DESCRIPTION;
    }
}

TEST(TextoCSV, AnEmptyListGivesTheHeaderAlone) {
    EXPECT_EQ(TextoCSV(ListaRegistros{}),
              "ID_KU,STR_KA,STR_KU,NUM_SEC,COD_T,STR_LG,COD_LEVEL,NUM_TIER_1,NUM_TIER_2,"
              "STR_DESCRIPTION\r\n");
}

TEST(TextoCSV, WritesEveryRecordInListOrderEqualOnesIncluded) {
    ListaRegistros lista;
    const K_Area a{"SE", "U", "1", "t", "n", "1", "0", "a"};
    const K_Area b{"SE", "U", "2", "t", "n", "1", "0", "b"};
    lista.push_back(a);
    lista.push_back(b);
    lista.push_back(a);
    EXPECT_EQ(TextoCSV(lista),
              std::string(kEncabezadoCSV) + "\r\n" + "0,SE,\"U\",1,t,en,n,1,0,\"a\"\r\n" +
                  "0,SE,\"U\",2,t,en,n,1,0,\"b\"\r\n" + "0,SE,\"U\",1,t,en,n,1,0,\"a\"\r\n");
}

// The table is handed on in pieces: however many rows a piece holds, the pieces together are the
// header and every row in order, and a refused piece stops the writing.
TEST(EscribirCSV, HandsOnTheWholeTableInPiecesAndStopsAtARefusal) {
    ListaRegistros lista;
    std::string esperado = std::string(kEncabezadoCSV) + "\r\n";
    for (int n = 0; n < 5000; ++n) {
        const K_Area r{"SE", "Unit", std::to_string(n), "t", "n", "1", "0", std::string(100, 'd')};
        lista.push_back(r);
        AgregarFilaCSV(Vista(r), esperado);
    }
    std::vector<std::string> tramos;
    EXPECT_TRUE(EscribirCSV(lista, [&tramos](std::string_view tramo) {
        tramos.emplace_back(tramo);
        return true;
    }));
    EXPECT_GT(tramos.size(), 1u);
    std::string juntos;
    for (const std::string& tramo : tramos) juntos += tramo;
    EXPECT_EQ(juntos, esperado);
    EXPECT_EQ(TextoCSV(lista), esperado);

    int llamadas = 0;
    EXPECT_FALSE(EscribirCSV(lista, [&llamadas](std::string_view) {
        ++llamadas;
        return false;
    }));
    EXPECT_EQ(llamadas, 1);
}

// --utf8: the same rows, each byte of the document's Windows-1252 written as its character in
// UTF-8, however the pieces cut the table.
TEST(EscribirCSV, WritesTheSameRowsInUtf8) {
    ListaRegistros lista;
    lista.push_back(K_Area{"SE", "Caf\xE9", "1", "t", "n", "1", "0", "\x93q\x94 \x95 x"});
    std::string utf8;
    EXPECT_TRUE(EscribirCSV(
        lista,
        [&utf8](std::string_view tramo) {
            utf8.append(tramo);
            return true;
        },
        Codificacion::Utf8));
    EXPECT_EQ(
        utf8,
        std::string(kEncabezadoCSV) + "\r\n" +
            "0,SE,\"Caf\xC3\xA9\",1,t,en,n,1,0,\"\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\xA2 x\"\r\n");

    for (int n = 0; n < 5000; ++n)
        lista.push_back(
            K_Area{"SE", "U", std::to_string(n), "t", "n", "1", "0", std::string(100, '\xE9')});
    std::vector<std::string> tramos;
    EXPECT_TRUE(EscribirCSV(
        lista,
        [&tramos](std::string_view tramo) {
            tramos.emplace_back(tramo);
            return true;
        },
        Codificacion::Utf8));
    EXPECT_GT(tramos.size(), 1u);
    std::string juntos;
    for (const std::string& tramo : tramos) juntos += tramo;
    EXPECT_EQ(juntos, Utf8DeWindows1252(TextoCSV(lista)));
}

TEST(EscribirCSV, ARowLargerThanAPieceIsWrittenWholeBetweenSmallOnes) {
    ListaRegistros lista;
    std::string esperado = std::string(kEncabezadoCSV) + "\r\n";
    const std::string enorme = std::string(300000, '"') + std::string(400000, 'x');
    for (const std::string& descripcion : {std::string("before"), enorme, std::string("after")}) {
        const K_Area r{"SE", "Unit", "1", "t", "n", "1", "0", descripcion};
        lista.push_back(r);
        AgregarFilaCSV(Vista(r), esperado);
    }
    std::string juntos;
    EXPECT_TRUE(EscribirCSV(lista, [&juntos](std::string_view tramo) {
        juntos.append(tramo);
        return true;
    }));
    EXPECT_EQ(juntos.size(), esperado.size());
    EXPECT_TRUE(juntos == esperado);
}

// The columns one by one, as the page shows a row: the header line and each written row are those
// texts between commas, STR_KU and STR_DESCRIPTION quoted.
TEST(CampoCSV, GivesTheTextsTheRowIsWrittenFrom) {
    std::string encabezado;
    for (const std::string_view columna : kColumnasCSV)
        encabezado += (encabezado.empty() ? "" : ",") + std::string(columna);
    EXPECT_EQ(encabezado, kEncabezadoCSV);
    const K_Area registro{"PL", "Parsing", "17", "o", "a-e", "12", "3 ", "Build a parser."};
    ListaRegistros lista;
    lista.push_back(registro);
    std::string fila;
    for (std::size_t k = 0; k < std::size(kColumnasCSV); ++k) {
        const std::string campo(CampoCSV(lista[0], k));
        fila += (k > 0 ? "," : "") + (k == 2 || k == 9 ? '"' + campo + '"' : campo);
    }
    std::string escrita;
    AgregarFilaCSV(lista[0], escrita);
    EXPECT_EQ(fila + "\r\n", escrita);
    EXPECT_EQ(CampoCSV(lista[0], std::size(kColumnasCSV)), "");
}

}  // namespace
}  // namespace ovrgen
