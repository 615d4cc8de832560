// What a document is: each class on documents at its edges, whole and in pieces of every size;
// the UTF-8 check against LeerUtf8 on random texts; the sentences and --prepare's refusal.
#include "clase_documento.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "comillas_shell.h"
#include "mensajes.h"
#include "textos_al_azar.h"
#include "utf8.h"

namespace ovrgen {
namespace {

// ASCII text as UTF-16 in either byte order, without a byte-order mark.
std::string Utf16(std::string_view ascii, bool bigEndian = false) {
    // Each byte becomes one 16-bit unit of the same value, so the result is twice as long as the
    // input: "SE" gives 53 00 45 00, or 00 53 00 45 in big-endian order. Appending '\0' as a char
    // adds a real NUL byte; it does not end the string.
    std::string texto;
    for (const char c : ascii) {
        if (bigEndian) texto += '\0';
        texto += c;
        if (!bigEndian) texto += '\0';
    }
    return texto;
}

// The lone \x95 is followed by a blank, so it cannot be part of a UTF-8 character. That byte is
// what makes this text fail the UTF-8 check; the rest is ASCII. The cases below reuse the text
// whole, cut short, repeated and widened to UTF-16.
const std::string kTexto =
    "SE/Software Design 100\r\n"
    "[3 Core-Tier1 hours] 101\r\n"
    "Topics: 102\r\n"
    "\x95 Design principles 103\r\n"
    "1. Explain coupling and cohesion. [Knowledge] 104\r\n";

// The classes are compared by name so that a failed check prints a word instead of a number. A new
// enumerator needs its own case here, because two values that both fall through to "?" would
// compare equal.
const char* Nombre(ClaseDocumento clase) {
    switch (clase) {
        case ClaseDocumento::Vacio:
            return "Vacio";
        case ClaseDocumento::Pdf:
            return "Pdf";
        case ClaseDocumento::Binario:
            return "Binario";
        case ClaseDocumento::Utf16:
            return "Utf16";
        case ClaseDocumento::Utf8:
            return "Utf8";
        case ClaseDocumento::Windows1252:
            return "Windows1252";
    }
    return "?";
}

// The class of `documento` handed over in pieces of `trozo` bytes.
ClaseDocumento EnTrozos(std::string_view documento, std::size_t trozo) {
    // One examen takes all the pieces in order, so whatever it must remember across a cut lives in
    // this object. For an empty document Agregar is not called at all, and Clase answers for an
    // examen that was given nothing.
    ExamenClase examen;
    // substr shortens the last piece to what is left: 10 bytes in pieces of 4 arrive as 4, 4 and
    // 2. A trozo of 0 would never advance, so callers must pass at least 1.
    for (std::size_t inicio = 0; inicio < documento.size(); inicio += trozo)
        examen.Agregar(documento.substr(inicio, trozo));
    return examen.Clase();
}

TEST(ClaseDocumento, EachDocumentHasItsClassWholeAndInPiecesOfEverySize) {
    struct Caso {
        const char* como;
        std::string documento;
        ClaseDocumento clase;
    };
    // Fills the window exactly, so whatever a case appends to it starts at the first byte past the
    // window. NUL bytes there no longer change the class, while a byte that breaks UTF-8 still
    // does.
    const std::string ascii(kVentanaClase, 'a');
    std::string controles;  // one control byte in 16
    // Each round adds 15 + 1 = 16 bytes, giving 1024 bytes with 64 control bytes.
    for (int k = 0; k < 64; ++k) controles += std::string(15, 'x') + "\x01";
    std::string pocosControles;  // one in 64, and many tabs and form feeds, which are no controls
    // Each round adds 2 + 61 + 1 = 64 bytes, giving 4096 bytes with 64 control bytes, as many as
    // in controles, so the two texts differ in share and not in count. If the tab and form feed
    // counted too, the share would be 3 in 64.
    for (int k = 0; k < 64; ++k) pocosControles += "\f\t" + std::string(61, 'x') + "\x1B";
    // Some cases fix a precedence or a limit. A UTF-8 mark decides even when a later byte breaks
    // UTF-8. Seven NULs in 155 bytes make a text binary, but one in 418 does not. Pure ASCII
    // counts as Windows-1252. Literals that hold NUL bytes are built with an explicit length or
    // count, since a plain conversion to std::string would stop at the first NUL.
    const Caso casos[] = {
        {"nothing", "", ClaseDocumento::Vacio},
        {"a PDF file", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< >>\n", ClaseDocumento::Pdf},
        {"the PDF mark alone", "%PDF-", ClaseDocumento::Pdf},
        {"most of the PDF mark", "%PDF", ClaseDocumento::Windows1252},
        {"the PDF mark inside", "A %PDF-1.4 file", ClaseDocumento::Windows1252},
        {"UTF-16 with its mark", "\xFF\xFE" + Utf16(kTexto), ClaseDocumento::Utf16},
        {"UTF-16 with its big-endian mark", "\xFE\xFF" + Utf16(kTexto, true),
         ClaseDocumento::Utf16},
        {"UTF-16 marks alone", "\xFF\xFE", ClaseDocumento::Utf16},
        {"UTF-16 without a mark", Utf16(kTexto), ClaseDocumento::Utf16},
        {"UTF-16 big-endian without a mark", Utf16(kTexto, true), ClaseDocumento::Utf16},
        {"UTF-16 with a bullet and an accent",
         Utf16("SE/Design 1\r\n") + "\x22\x20" + Utf16(" Caf") + "\xE9" + std::string(1, '\0') +
             Utf16(" 2\r\n"),
         ClaseDocumento::Utf16},
        {"UTF-16 after a page of ASCII", ascii + Utf16(kTexto), ClaseDocumento::Windows1252},
        {"a piece of UTF-16 in Windows-1252 text", kTexto + Utf16("SE/Unit") + "\r\n",
         ClaseDocumento::Binario},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06", 26),
         ClaseDocumento::Binario},
        {"NUL bytes", std::string(4096, '\0'), ClaseDocumento::Binario},
        {"a stray NUL in a text", kTexto + std::string(1, '\0') + kTexto + kTexto,
         ClaseDocumento::Windows1252},
        {"NUL bytes after the window", ascii + std::string(4096, '\0'),
         ClaseDocumento::Windows1252},
        {"one control byte in 16", controles, ClaseDocumento::Binario},
        {"one control byte in 64", pocosControles, ClaseDocumento::Windows1252},
        {"the UTF-8 mark", "\xEF\xBB\xBF" + kTexto.substr(0, 10), ClaseDocumento::Utf8},
        {"the UTF-8 mark and a Windows-1252 bullet", "\xEF\xBB\xBF" + kTexto, ClaseDocumento::Utf8},
        {"a UTF-8 bullet", "SE/Design 1\r\n\xE2\x80\xA2 Cohesion 2\r\n", ClaseDocumento::Utf8},
        {"a character of four bytes", "Smile \xF0\x9F\x98\x80", ClaseDocumento::Utf8},
        {"the last code before the surrogates", "x\xED\x9F\xBF", ClaseDocumento::Utf8},
        {"ASCII", "SE/Design 1\r\nTopics: 2\r\n", ClaseDocumento::Windows1252},
        {"a Windows-1252 bullet", kTexto, ClaseDocumento::Windows1252},
        {"UTF-8, then a Windows-1252 bullet after the window", "caf\xC3\xA9 " + ascii + "\x95",
         ClaseDocumento::Windows1252},
        {"a UTF-8 character cut short at the end", "caf\xC3", ClaseDocumento::Windows1252},
        {"an overlong form", "x\xC0\xAF", ClaseDocumento::Windows1252},
        {"an overlong form of three bytes", "x\xE0\x80\xAF", ClaseDocumento::Windows1252},
        {"a surrogate", "x\xED\xA0\x80", ClaseDocumento::Windows1252},
        {"beyond U+10FFFF", "x\xF4\x90\x80\x80", ClaseDocumento::Windows1252},
        {"a lone continuation byte", "x\x80y", ClaseDocumento::Windows1252},
    };
    for (const Caso& c : casos) {
        // The whole document goes first and does not stop the test, so a wrong class is reported
        // for every case it affects.
        EXPECT_STREQ(Nombre(ClaseDe(c.documento)), Nombre(c.clase)) << c.como;
        // Pieces of every size up to 70, then a few larger ones, so that the window's end and
        // every character fall across a cut.
        for (std::size_t trozo :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{7},
              std::size_t{64}, std::size_t{1000}, std::size_t{65535}, std::size_t{65537}}) {
            // Pieces of one byte put a cut between every two bytes, so marks and multibyte
            // characters must be recognised from remembered state. The assertion stops at the
            // first wrong size, which spares a long list of repeats.
            ASSERT_STREQ(Nombre(EnTrozos(c.documento, trozo)), Nombre(c.clase))
                << c.como << ", pieces of " << trozo << " bytes";
        }
    }
}

// The UTF-8 check, byte by byte across the pieces, says "valid" exactly when LeerUtf8 reads the
// whole text, on texts of valid and broken sequences cut anywhere.
TEST(ClaseDocumento, TheUtf8CheckAgreesWithLeerUtf8) {
    // Neighbouring pieces can join: "\xC3" followed by "\xA9" makes a valid character out of two
    // broken ones. The expected class therefore has to be worked out from the finished text, not
    // from the pieces chosen.
    constexpr std::string_view kPiezas[] = {
        "a",
        " ",
        "\xC3\xA9",
        "\xE2\x80\xA2",
        "\xF0\x9F\x98\x80",
        "\xC3",
        "\xA9",
        "\xE2\x80",
        "\xED\x9F\xBF",
        "\xED\xA0\x80",
        "\xE0\xA0\x80",
        "\xE0\x9F\xBF",
        "\xF4\x8F\xBF\xBF",
        "\xF4\x90\x80\x80",
        "\xC0\x80",
        "\xC1\xBF",
        "\xF5\x80\x80\x80",
        "\xFF",
        "\x95",
        "\xEF\xBF\xBF",
    };
    textos_al_azar::Azar azar(1252);
    for (int vuelta = 0; vuelta < 20000; ++vuelta) {
        // The leading letter also keeps the text from being empty. As no piece holds a NUL or an
        // ASCII control byte, only the two text classes remain possible.
        std::string texto = "t";  // no mark of any kind at the start
        const std::size_t piezas = 1 + azar.Hasta(6);
        for (std::size_t k = 0; k < piezas; ++k) texto += azar.Uno(kPiezas);
        bool valido = true;
        bool multibyte = false;
        // LeerUtf8 moves p past the character it reads, and a negative result ends the loop. For
        // "t\xC3\xA9" p goes 0, 1, 3, and the second step of 2 bytes sets multibyte.
        for (std::size_t p = 0; valido && p < texto.size();) {
            const std::size_t antes = p;
            valido = LeerUtf8(texto, p) >= 0;
            multibyte = multibyte || p - antes > 1;
        }
        // Both conditions are needed: a valid text of single bytes only is plain ASCII and belongs
        // to Windows-1252. After a failed read the value of multibyte no longer matters.
        const ClaseDocumento esperada =
            valido && multibyte ? ClaseDocumento::Utf8 : ClaseDocumento::Windows1252;
        // The added 1 keeps the piece from being empty, which EnTrozos needs in order to finish.
        const std::size_t trozo = 1 + azar.Hasta(texto.size());
        ASSERT_STREQ(Nombre(EnTrozos(texto, trozo)), Nombre(esperada))
            << "'" << texto << "' in pieces of " << trozo;
    }
}

TEST(FraseClase, SaysWhatTheDocumentIsAndForAPdfHowToMakeItsText) {
    struct Caso {
        ClaseDocumento clase;
        const char* nombre;
        const char* frase;
    };
    // The PDF cases fix how the output name is formed. An ending .pdf in either case becomes .txt,
    // a dot in a folder name is not taken for an ending, and a PDF already named .txt gets "-text"
    // so that the command does not write over its own input. Standard input has no name, so
    // placeholders stand in. The two classes that need no remark give an empty sentence.
    const Caso casos[] = {
        {ClaseDocumento::Utf16, "doc.txt",
         "the document is UTF-16 text, not Windows-1252, so none of its lines can be recognised"},
        {ClaseDocumento::Utf8, "doc.txt",
         "the document is UTF-8 text, not Windows-1252, so its bullets and other non-ASCII "
         "characters are not recognised"},
        {ClaseDocumento::Pdf, "guideline.pdf",
         "guideline.pdf is a PDF file, not its text: use its text instead, made by: pdftotext "
         "-layout guideline.pdf "
         "guideline.txt"},
        {ClaseDocumento::Pdf, "notes/Guide.PDF",
         "notes/Guide.PDF is a PDF file, not its text: use its text instead, made by: pdftotext "
         "-layout notes/Guide.PDF "
         "notes/Guide.txt"},
        {ClaseDocumento::Pdf, "draft.v2/guide",
         "draft.v2/guide is a PDF file, not its text: use its text instead, made by: pdftotext "
         "-layout draft.v2/guide "
         "draft.v2/guide.txt"},
        {ClaseDocumento::Pdf, "vx4417-strawman.txt",
         "vx4417-strawman.txt is a PDF file, not its text: use its text instead, made by: "
         "pdftotext -layout "
         "vx4417-strawman.txt vx4417-strawman-text.txt"},
        {ClaseDocumento::Pdf, "-",
         "standard input is a PDF file, not its text: use its text instead, made by: pdftotext "
         "-layout "
         "FILE.pdf FILE.txt"},
        {ClaseDocumento::Binario, "report.docx",
         "report.docx is binary data, not text (it holds NUL or control bytes): save the "
         "guideline as plain text and use that file instead"},
        {ClaseDocumento::Vacio, "doc.txt", ""},
        {ClaseDocumento::Windows1252, "doc.txt", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(FraseClase(c.clase, c.nombre), c.frase) << c.nombre;
}

// The pdftotext command holds the names quoted for the build's console, or, for a name that no
// quoting holds safely, there is no command and the name shows with its controls escaped.
TEST(FraseClase, QuotesThePdfCommandsNamesOrGivesNoCommand) {
    // Dereferencing requires that the name can be quoted, so use this only with names that have a
    // word in both console forms. The expected text then follows the console of the build.
    const auto citado = [](const char* nombre) {
        return *CitarParaConsola(nombre, kConsolaWindows);
    };
    // The sentence opens with the name as it is, and only the command holds the quoted forms. The
    // leading hyphen matters there, since pdftotext would otherwise read the name as an option.
    EXPECT_EQ(FraseClase(ClaseDocumento::Pdf, "-my guide.pdf"),
              "-my guide.pdf is a PDF file, not its text: use its text instead, made by: "
              "pdftotext -layout " +
                  citado("-my guide.pdf") + " " + citado("-my guide.txt"));
    // Control bytes have no quoted form for either console, so this expected text is the same on
    // every build.
    EXPECT_EQ(FraseClase(ClaseDocumento::Pdf, "a\x1B]0;x\x07.pdf"),
              "a\\x1B]0;x\\x07.pdf is a PDF file, not its text: rename it (its name cannot be "
              "quoted safely in a command) and use the text that pdftotext -layout makes");
}

// Each sentence, as the warning of the program's fixed document, fits in the 160 characters of
// every warning.
TEST(FraseClase, FitsAWarningOf160CharactersForTheFixedDocument) {
    // These are the four classes with a sentence; the other two give an empty one.
    for (const ClaseDocumento clase : {ClaseDocumento::Pdf, ClaseDocumento::Binario,
                                       ClaseDocumento::Utf16, ClaseDocumento::Utf8}) {
        // The prefix takes 17 characters, which leaves 143 for the sentence. The PDF sentence
        // repeats the input name and adds an output name derived from it, so a longer
        // kArchivoEntrada uses up that room several times over.
        const std::string aviso = "ovrgen: warning: " + FraseClase(clase, kArchivoEntrada);
        EXPECT_LE(aviso.size(), 160u) << aviso;
    }
}

TEST(LineaRechazoPreparacion, RefusesWhatIsNoTextAndNothingElse) {
    // The expected line is built from FraseClase, so the wording itself is checked only in the
    // tests above and this one checks the prefix and the choice to refuse.
    EXPECT_EQ(LineaRechazoPreparacion("%PDF-1.4\n", "doc.pdf"),
              "ovrgen: " + FraseClase(ClaseDocumento::Pdf, "doc.pdf"));
    EXPECT_EQ(LineaRechazoPreparacion(std::string(100, '\0'), "-"),
              "ovrgen: " + FraseClase(ClaseDocumento::Binario, "-"));
    // An empty document, Windows-1252, UTF-16 with and without its mark, and UTF-8 all give an
    // empty line, meaning no refusal, even though FraseClase has a sentence for the UTF-16 and
    // UTF-8 ones.
    for (const std::string& texto : {std::string(), kTexto, "\xFF\xFE" + Utf16(kTexto),
                                     Utf16(kTexto), std::string("\xC3\xA9")})
        EXPECT_EQ(LineaRechazoPreparacion(texto, "doc.txt"), "") << texto;
}

}  // namespace
}  // namespace ovrgen
