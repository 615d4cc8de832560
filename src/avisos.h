// Warnings about the document: what in it will not convert well, found while the lines are read,
// so that the user can fix it. They never change the table.
//
// The observer watches the line loop: each line is shown to `Ver`, read once (linea.h), after the
// rules have run on it, with the state they left. Once the document is read, `Resultado` gives the
// findings, each kind at most once. It prints nothing: whoever runs the conversion decides where
// the lines go (standard error, a web page).
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "documento_preparado.h"
#include "estado_parser.h"
#include "lineas_partidas.h"
#include "lista_lineas.h"

namespace ovrgen {

// What a document gives to say. Each finding line starts with "ovrgen: warning: ", has no line
// end and at most 160 characters; the document's own text in it is UTF-8 with its controls
// escaped (TextoParaMensaje, texto_para_mensaje.h). When preparing the document (--prepare) would
// fix some of them, `aconsejarPreparar` is set and `opciones` holds the options of --prepare that
// they call for.
struct Avisos {
    std::vector<std::string> lineas;
    bool aconsejarPreparar = false;
    OpcionesPreparar opciones;
};

// The warning about the copies of the "PL" outcomes, or empty when they are not many: when they
// outnumber the rows that the document gives itself more than tenfold, the table may be far larger
// than the user expects.
std::string LineaCopias(std::size_t copias, std::size_t filasPropias);

class ObservadorAvisos {
public:
    // A line of the document as it was read, the state that the rules left after it, and whether
    // the outcome rule let the level carry over on it (ReglaResultado). Every check reads what the
    // one look at the line found; none reads the line's bytes again but on the rare lines that
    // begin with a blank or a page break, or whose level carried over.
    void Ver(const Linea& linea, const EstadoParser& estado, bool nivelHeredado);
    // The findings, once the whole document has been read; `hayFilas` tells whether the table has
    // any row, `textoEnLineas` whether the document is text in lines at all: the lines of UTF-16
    // text, a PDF file or binary data end in other bytes than margin numbers, and the warning
    // about what the document is says enough.
    Avisos Resultado(bool hayFilas, bool textoEnLineas) const;

private:
    using Lineas = ListaLineas;

    bool VerInicio(std::string_view linea);
    void VerUnidad(const Linea& linea, const EstadoParser& estado);
    void VerEtiqueta(const Linea& linea);
    void VerCifras(const Linea& linea, const EstadoParser& estado);
    void VerEtiquetaSola(const Linea& linea);
    void VerTopicos(const Linea& linea, bool continua);
    Lineas SinItem() const;

    std::size_t numero_ = 0;  // of the current line, counted from 1 as editors do
    std::size_t vacias_ = 0;  // lines of nothing but blanks and page breaks
    std::size_t sangradas_ = 0;
    std::size_t sinNumero_ = 0;  // non-empty lines without a margin number
    Lineas saltosDePagina_;      // form feeds in front of a line the rules would take
    Lineas relleno_;             // runs of blanks before the margin number
    Lineas sinNivel_;            // outcomes whose unknown tag let the level carry over
    std::string primeraEtiqueta_;
    Lineas partidas_;              // elements that continue on the next line...
    ElementosPartidos elementos_;  // ...by the rule that --join-wrapped joins with
    Lineas unidadesSinMargen_;     // unit headers without a margin number: the last word goes
    // List labels alone on their lines (EsEtiquetaSola): a label waits for its next line with
    // text, which --prepare puts after it when it is its text (EsTextoDeEtiqueta)...
    std::size_t etiquetaSola_ = 0;      // ...the label's line, 0 when none waits...
    bool etiquetaDaFila_ = false;       // ...and whether the label alone gives a row (a bogus one)
    Lineas etiquetasConTexto_;          // labels that --prepare gives their text
    Lineas etiquetasSinTexto_;          // labels whose text is nowhere near: lost for good...
    std::size_t etiquetasConFila_ = 0;  // ...of which so many give a bogus row
    Lineas cifrasQuitadas_;             // element lines whose own digits the number rule takes...
    std::string primeraPalabra_;        // ...the first word that lost one, as «32-bit»...
    std::string primeraQueda_;          // ...and what it became, as «-bit»
    Lineas unidadesSinTopicos_;         // unit headers whose rows were lost before a "Topics:" line
    bool unidadAbierta_ = false;        // a unit header waits for its "Topics:" line...
    std::size_t lineaUnidad_ = 0;       // ...since this line...
    bool filasPerdidas_ = false;  // ...and a bullet, sub-item or outcome has given no row since
    bool enTopicos_ = false;      // since a "Topics:" line, before an outcome, header or heading
    // Lines there that begin no element and continue none, by their text without digits
    // (ClaveSuelta), at most kMaxClavesSueltas texts; those of more texts are counted apart.
    struct Sueltas {
        std::size_t veces = 0;
        std::array<std::size_t, 3> lineas = {};  // the first three
    };
    std::map<std::string, Sueltas> sinItem_;
    std::set<std::string> fueraDeTopicos_;  // such texts on lines elsewhere without a margin number
    Lineas sinItemDeMas_;
    Lineas horasTardias_;       // hours lines below a unit's "Topics:" line
    std::size_t subtemas_ = 0;  // sub-items ("o ")...
    Lineas topicosMinuscula_;   // ...and topics whose text begins with a small letter
};

}  // namespace ovrgen
