// The summary of changes: its figures per area on two small drafts, and its terminal text.
#include "resumen_cambios.h"

#include <gtest/gtest.h>

#include <string>

#include "cambios_csv.h"

namespace ovrgen {
namespace {

// Appends one row to a list, with the fields in K_Area's order. The third field, the section, is
// fixed at "1", which is why the change rows expected further down show 1,1 for the old and new
// section. The strings come in by value so that they can be moved into the row.
void Fila(ListaRegistros& l, std::string ka, std::string ku, std::string tipo, std::string nivel,
          std::string t1, std::string t2, std::string texto) {
    l.push_back(K_Area{std::move(ka), std::move(ku), "1", std::move(tipo), std::move(nivel),
                       std::move(t1), std::move(t2), std::move(texto)});
}

// OLD: SE with two units, AL with one. NEW: SE's first unit with more hours, a topic reworded
// and an outcome's level raised, its second unit gone and another added; AL renamed; a new area.
struct Borradores {
    ListaRegistros viejo, nuevo;
    Borradores() {
        // The unit's own "k" row carries both hour figures; its topic and outcome rows repeat the
        // first and have "0" as the second.
        Fila(viejo, "SE", "Design", "k", "n", "8", "3", "");
        Fila(viejo, "SE", "Design", "t", "n", "8", "0", "Principles of modular design");
        Fila(viejo, "SE", "Design", "o", "k", "8", "0", "Explain cohesion.");
        Fila(viejo, "SE", "Tools", "k", "n", "1", "0", "");
        Fila(viejo, "AL", "Basics", "k", "n", "2", "2", "");
        Fila(viejo, "AL", "Basics", "t", "n", "2", "0", "Big O notation");
        Fila(nuevo, "SE", "Design", "k", "n", "9", "3", "");
        // One inserted word is a small enough change to count as one reworded topic, not as one
        // removed and one added.
        Fila(nuevo, "SE", "Design", "t", "n", "9", "0", "Principles of a modular design");
        // The text is the same and only the level goes from k to a, so this counts under level and
        // not under reworded.
        Fila(nuevo, "SE", "Design", "o", "a", "9", "0", "Explain cohesion.");
        Fila(nuevo, "SE", "Review", "k", "n", "0", "1", "");
        Fila(nuevo, "AL", "Analysis Basics", "k", "n", "2", "2", "");
        // The same topic under the new unit name: the unit counts as renamed, and the topic as
        // neither added, removed nor moved.
        Fila(nuevo, "AL", "Analysis Basics", "t", "n", "2", "0", "Big O notation");
        Fila(nuevo, "NC", "Networks", "k", "n", "3", "0", "");
    }
    ResumenCambios Resumen() const {
        return ResumirCambios(Comparar(viejo, viejo.size(), nuevo, nuevo.size()), viejo,
                              viejo.size(), nuevo, nuevo.size());
    }
};

TEST(ResumirCambios, CountsEachAreasChangesAndHours) {
    // The drafts are a temporary that ends with this statement, so the summary must not keep views
    // into their rows.
    const ResumenCambios r = Borradores().Resumen();
    ASSERT_TRUE(r.hayCambios);
    // Stops the test here on a wrong size, since the indexing below needs three areas.
    ASSERT_EQ(r.areas.size(), 3u);
    const CifrasCambios& se = r.areas[0];
    EXPECT_EQ(se.area, "SE");
    EXPECT_EQ(se.unidadesAgregadas, 1u);
    EXPECT_EQ(se.unidadesQuitadas, 1u);
    EXPECT_EQ(se.unidadesRenombradas, 0u);
    // Only "k" rows are summed: 8 + 1 = 9 before and 9 + 0 = 9 after. Adding in the topic and
    // outcome rows would count Design's 8 hours three times.
    EXPECT_EQ(se.tier1Antes, 9u);
    EXPECT_EQ(se.tier1Despues, 9u);
    EXPECT_EQ(se.tier2Antes, 3u);
    EXPECT_EQ(se.tier2Despues, 4u);
    EXPECT_EQ(se.topicos.reformulados, 1u);
    EXPECT_EQ(se.resultados.nivel, 1u);
    EXPECT_EQ(r.areas[1].area, "AL");
    EXPECT_EQ(r.areas[1].unidadesRenombradas, 1u);
    // An area found only in the new draft comes after the others and starts from zero hours.
    EXPECT_EQ(r.areas[2].area, "NC");
    EXPECT_EQ(r.areas[2].tier1Antes, 0u);
    EXPECT_EQ(r.areas[2].tier1Despues, 3u);
    EXPECT_EQ(r.total.area, "All areas");
    EXPECT_EQ(r.total.unidadesAgregadas, 2u);
    // 9 + 2 + 3 over SE, AL and NC.
    EXPECT_EQ(r.total.tier1Despues, 14u);
}

TEST(TextoResumenCambios, AlignsItsColumnsUnderTheirGroups) {
    // Each pair of literals below forms one line of the table. Figures are right-aligned under
    // their headers, and zeros are printed, not left blank.
    EXPECT_EQ(TextoResumenCambios(Borradores().Resumen()),
              "           Units                    Core-Tier1     Core-Tier2     Topics          "
              "                        Outcomes\n"
              "Area       added  removed  renamed  before  after  before  after  added  removed  "
              "reworded  moved  level  added  removed  reworded  moved  level\n"
              "SE             1        1        0       9      9       3      4      0        0  "
              "       1      0      0      0        0         0      0      1\n"
              "AL             0        0        1       2      2       2      2      0        0  "
              "       0      0      0      0        0         0      0      0\n"
              "NC             1        0        0       0      3       0      0      0        0  "
              "       0      0      0      0        0         0      0      0\n"
              "All areas      2        1        1      11     14       5      6      0        0  "
              "       1      0      0      0        0         0      0      1\n");
}

TEST(TextoResumenCambios, SaysSoWhenNothingChanged) {
    Borradores b;
    // The old draft is compared with itself, so every row finds its equal.
    const ResumenCambios r =
        ResumirCambios(Comparar(b.viejo, b.viejo.size(), b.viejo, b.viejo.size()), b.viejo,
                       b.viejo.size(), b.viejo, b.viejo.size());
    EXPECT_FALSE(r.hayCambios);
    // The message stands alone, without headers or a row of zeros.
    EXPECT_EQ(TextoResumenCambios(r), kSinCambios);
}

// The change table keeps the main table's quoting, and its UTF-8 form is the same rows.
TEST(EscribirCambios, QuotesAsTheMainTableAndConvertsToUtf8) {
    ListaRegistros viejo, nuevo;
    // This unit row is the same in both lists and so gives no line in the expected output.
    Fila(viejo, "SE", "Design", "k", "n", "8", "3", "");
    Fila(viejo, "SE", "Design", "t", "n", "8", "0", "Say \"hi\"");
    Fila(nuevo, "SE", "Design", "k", "n", "8", "3", "");
    Fila(nuevo, "SE", "Design", "t", "n", "8", "0", "Say \"hi\", caf\xE9");
    const Comparacion c = Comparar(viejo, viejo.size(), nuevo, nuevo.size());
    // Collects the pieces handed to the callback into one text; returning true tells the writer to
    // go on.
    const auto escribir = [&](Codificacion codificacion) {
        std::string texto;
        EXPECT_TRUE(EscribirCambios(
            c, viejo, nuevo,
            [&texto](std::string_view tramo) {
                texto += tramo;
                return true;
            },
            codificacion));
        return texto;
    };
    const std::string encabezado =
        "CHANGE,STR_KA,STR_KU,COD_T,OLD_SEC,NEW_SEC,OLD_LEVEL,NEW_LEVEL,OLD_TIER_1,NEW_TIER_1,"
        "OLD_TIER_2,NEW_TIER_2,OLD_DESCRIPTION,NEW_DESCRIPTION\r\n";
    // The unit and the descriptions are quoted even where nothing requires it, while the area and
    // the codes stay bare. Quotation marks inside a text are doubled, and the comma after "hi"
    // stays within its field.
    EXPECT_EQ(escribir(Codificacion::Windows1252),
              encabezado +
                  "reworded,SE,\"Design\",t,1,1,n,n,8,8,0,0,\"Say \"\"hi\"\"\",\"Say "
                  "\"\"hi\"\", caf\xE9\"\r\n");
    // Only the accented letter differs from the output above: the single byte E9 becomes the two
    // bytes C3 A9.
    EXPECT_EQ(escribir(Codificacion::Utf8),
              encabezado +
                  "reworded,SE,\"Design\",t,1,1,n,n,8,8,0,0,\"Say \"\"hi\"\"\",\"Say "
                  "\"\"hi\"\", caf\xC3\xA9\"\r\n");
    // A callback that refuses its piece makes the whole call return false, so a failed write
    // reaches the caller.
    EXPECT_FALSE(EscribirCambios(c, viejo, nuevo, [](std::string_view) { return false; }));
}

}  // namespace
}  // namespace ovrgen
