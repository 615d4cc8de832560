#include "avisos.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "comillas_shell.h"
#include "eliminar_numeros.h"
#include "lineas_partidas.h"
#include "mensajes.h"
#include "preparar.h"
#include "texto_para_mensaje.h"
#include "utilidades_texto.h"

namespace ovrgen {

namespace {

// The longest element line whose digits are checked against the number rule (VerCifras).
constexpr std::size_t kMayorDescripcion = 1 << 16;

// The texts of the lines under 'Topics:' that begin no item (ClaveSuelta): so many are kept,
// each its first kLargoClave bytes, and a text of kMinCabecera bytes or more that recurs is a
// running header or footer, as is one without a letter («- -» of «- 2 -»). A short one may
// recur as the end of two items wrapped alike («Repeat» of «Selective Repeat»).
constexpr std::size_t kMaxClavesSueltas = 4096;
constexpr std::size_t kLargoClave = 80;
constexpr std::size_t kMinCabecera = 20;

bool EsLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What a form feed in front hides from the rules: a line that opens an element (linea.h), or a
// unit header whose area code is letters. A running header or a page number, which page-layout
// text puts after each page break, is neither, not even «12/40», which the unit rule would take.
bool AbreElementoOUnidad(const Linea& l) {
    if (l.EsElemento()) return true;
    if (!l.unidad) return false;
    const std::size_t barra = l.texto.find('/');
    for (std::size_t k = 0; k < barra; ++k)
        if (!EsLetraAscii(l.texto[k])) return false;
    return barra > 0;
}

// The tag that ends an outcome's text: «[Familiarity]» in «2. Explain coupling. [Familiarity] 16».
// Letters, blanks, commas and hyphens only, so that a reviewer's remark, a reference or a tier
// marker is not taken for a level. Empty when there is none.
std::string_view EtiquetaFinal(std::string_view texto) {
    if (texto.empty() || texto.back() != ']') return {};
    const std::size_t abre = texto.rfind('[');
    if (abre == std::string_view::npos || abre == 0 || texto[abre - 1] != ' ') return {};
    const std::string_view dentro = texto.substr(abre + 1, texto.size() - abre - 2);
    if (dentro.empty() || dentro.size() > 24 || !EsLetraAscii(dentro[0])) return {};
    for (const char c : dentro)
        if (!EsLetraAscii(c) && c != ' ' && c != ',' && c != '-') return {};
    if (dentro == "Elective" || dentro == "elective") return {};
    return texto.substr(abre);
}

// What a line under 'Topics:' that begins no item keeps from page to page, were it a running
// header or footer: its first kLargoClave bytes without digits and blanks.
std::string ClaveSuelta(std::string_view texto) {
    std::string clave;
    for (const char c : texto.substr(0, kLargoClave))
        if (!EsDigito(c) && !EsBlanco(c)) clave += c;
    return clave;
}

// The longest word of a description that the warning about digits quotes, in the document's bytes.
constexpr std::size_t kMayorPalabraMostrada = 10;

// The longest warning line, in bytes.
constexpr std::size_t kMayorLineaAviso = 160;

// The first bytes of `palabra` as a warning shows them: in UTF-8 with its controls as escapes
// (TextoParaMensaje), cut before the character or escape that would pass `bytes`, so that the
// warning stays within kMayorLineaAviso whatever the document holds.
std::string PalabraMostrada(std::string_view palabra, std::size_t bytes) {
    for (std::size_t tomados = palabra.size();; --tomados) {
        std::string mostrada = TextoParaMensaje(palabra.substr(0, tomados));
        if (mostrada.size() <= bytes) return mostrada;
    }
}

std::string Contar(std::size_t n, std::string_view uno, std::string_view varios) {
    return std::to_string(n) + " " + std::string(n == 1 ? uno : varios);
}

}  // namespace

// A unit header holds back every row until a "Topics:" line: what a bullet, sub-item or outcome
// below it gives before that line, or before the next header, is lost. The header sets the row
// type "k", and a rule that would give a row sets another. A header with nothing lost below it is
// no concern.
void ObservadorAvisos::VerUnidad(const Linea& l, const EstadoParser& e) {
    if (l.unidad) {
        if (unidadAbierta_ && filasPerdidas_) unidadesSinTopicos_.Anotar(lineaUnidad_);
        unidadAbierta_ = !e.bandera;  // a "Topics:" on the header's own line opens its rows
        lineaUnidad_ = numero_;
        filasPerdidas_ = false;
        return;
    }
    if (!unidadAbierta_) return;
    if (e.bandera) {
        unidadAbierta_ = false;
        return;
    }
    if (e.COD_T != "k") filasPerdidas_ = true;
}

// The number rule takes out of a description every number near the unit's base, the margin
// number of its last "[" line; where the margin numbers are low (counted from 1) or missing, it
// takes the description's own numbers: «32-bit» becomes «-bit». Each element line is stripped
// here as the rule would, without its list mark and margin number, and counted when it loses a
// digit.
void ObservadorAvisos::VerCifras(const Linea& l, const EstadoParser& e) {
    // A description is a line or two; the copies made here would cost a long line's memory again.
    if (l.texto.size() > kMayorDescripcion) return;
    std::string_view texto = l.Texto();
    std::size_t inicio = 0;
    if (l.comienzo == Comienzo::Resultado) inicio = texto.find(". ") + 2;
    if (l.comienzo == Comienzo::Vineta || l.comienzo == Comienzo::SubTema) inicio = 2;
    texto = texto.substr(std::min(inicio, texto.size()));
    // A margin number that a stray CR hides from the end of the line is no text of its own.
    if (!texto.empty() && texto.back() == '\r') {
        while (!texto.empty() && (texto.back() == '\r' || EsBlanco(texto.back())))
            texto.remove_suffix(1);
        while (!texto.empty() && EsDigito(texto.back())) texto.remove_suffix(1);
    }
    std::size_t cifras = 0;
    for (const char c : texto)
        if (EsDigito(c)) ++cifras;
    if (cifras == 0) return;
    std::size_t mayorCorrida = 0;  // the longest run of digits
    for (std::size_t k = 0; k < texto.size(); ++k) {
        if (!EsDigito(texto[k])) continue;
        const std::size_t inicioCorrida = k;
        while (k < texto.size() && EsDigito(texto[k])) ++k;
        mayorCorrida = std::max(mayorCorrida, k - inicioCorrida);
    }
    // The number rule takes only the numbers of its window, NumeroInicial - 5 to NumeroInicial +
    // 74: where they are all positive, a text whose digit runs are shorter than the window's
    // smallest number holds none of them and keeps every digit, as nearly every description does
    // beside margin numbers of three or four digits. Stripping every description that holds a
    // digit instead, a whole run on 2 MB generated documents takes 335.3 million instructions
    // either way on the guideline mix and 480.1 against 452.5 million on the outcome-heavy mix
    // (callgrind, at d06e23d), 6.1 % more.
    const std::int64_t menor = std::int64_t{e.NumeroInicial} - 5;
    std::size_t cifrasMenor = 1;
    for (std::int64_t n = menor; n >= 10; n /= 10) ++cifrasMenor;
    if (menor >= 1 && mayorCorrida < cifrasMenor) return;
    const std::string quedan = EliminarNumeros(" " + std::string(texto), e.NumeroInicial);
    std::size_t cifrasQuedan = 0;
    for (const char c : quedan)
        if (EsDigito(c)) ++cifrasQuedan;
    if (cifrasQuedan == cifras) return;
    if (cifrasQuitadas_.cuantas == 0) {
        // The first word that lost a digit, and what it became.
        for (std::size_t p = 0; p < texto.size();) {
            std::size_t fin = texto.find(' ', p);
            if (fin == std::string_view::npos) fin = texto.size();
            const std::string palabra(texto.substr(p, std::min(fin - p, kMayorPalabraMostrada)));
            std::string queda = EliminarNumeros(" " + palabra, e.NumeroInicial);
            while (!queda.empty() && queda.front() == ' ') queda.erase(0, 1);
            if (queda != palabra) {
                primeraPalabra_ = palabra;
                primeraQueda_ = queda;
                break;
            }
            p = fin + 1;
        }
    }
    cifrasQuitadas_.Anotar(numero_);
}

// A list label alone: a PDF-to-text tool without its layout mode put the item's text on a later
// line. Its next line with text tells whether --prepare can give the label its text, as it does.
void ObservadorAvisos::VerEtiquetaSola(const Linea& l) {
    if (etiquetaSola_ != 0 && !EtiquetaPasaDeLargo(l)) {
        if (EsTextoDeEtiqueta(l)) {
            etiquetasConTexto_.Anotar(etiquetaSola_);
        } else {
            etiquetasSinTexto_.Anotar(etiquetaSola_);
            if (etiquetaDaFila_) ++etiquetasConFila_;
        }
        etiquetaSola_ = 0;
    }
    if (!EsEtiquetaSola(l)) return;
    etiquetaSola_ = numero_;
    etiquetaDaFila_ = l.EsElemento();
}

// The lines under a "Topics:" line, up to an outcome, a unit header or a heading, are topics and
// sub-items. One that begins none and continues none by the wrapped-element rule gives no row: a
// topic whose bullet the PDF-to-text tool lost (a bullet drawn as a shape), or the end of the item
// before it, cut off where the rule cannot tell it (a capital after an item that ends without a
// full stop). Where a tool wrote every bullet as one glyph and kept no indentation, the sub-items
// became topics: a topic that begins with a small letter, as sub-items do, in a document without
// a sub-item tells of it.
void ObservadorAvisos::VerTopicos(const Linea& l, bool continua) {
    const std::string_view t = l.Texto();
    if (l.comienzo == Comienzo::SubTema) ++subtemas_;
    if (l.comienzo == Comienzo::Vineta && t.size() > 2 && t[1] == ' ' && t[2] >= 'a' && t[2] <= 'z')
        topicosMinuscula_.Anotar(numero_);
    if (l.comienzo == Comienzo::Topicos) {
        enTopicos_ = true;
        return;
    }
    if (l.unidad || l.comienzo == Comienzo::Resultado || l.Final() == ':') {
        enTopicos_ = false;
        return;
    }
    if (!enTopicos_) {
        // A running header or footer, where a text's pages show none of its own.
        if (l.comienzo == Comienzo::Otro && !l.fin.TieneMargen() &&
            fueraDeTopicos_.size() < kMaxClavesSueltas)
            if (std::string clave = ClaveSuelta(t); clave.size() >= kMinCabecera)
                fueraDeTopicos_.insert(std::move(clave));
        return;
    }
    if (continua || l.EsElemento() || l.comienzo == Comienzo::Corchete ||
        l.comienzo == Comienzo::Blanco || EtiquetaPasaDeLargo(l) || EsEtiquetaSola(l))
        return;
    // A list label's text, which --prepare puts after it, is the label warning's; a line that
    // closes a "[" opened on an earlier line ends a reviewer's remark, which gives no text.
    if ((etiquetaSola_ != 0 && EsTextoDeEtiqueta(l)) ||
        (l.Final() == ']' && t.find('[') == std::string_view::npos))
        return;
    std::string clave = ClaveSuelta(t);
    auto lugar = sinItem_.find(clave);
    if (lugar == sinItem_.end()) {
        if (sinItem_.size() == kMaxClavesSueltas) {
            sinItemDeMas_.Anotar(numero_);
            return;
        }
        lugar = sinItem_.emplace(std::move(clave), Sueltas{}).first;
    }
    Sueltas& s = lugar->second;
    if (s.veces < s.lineas.size()) s.lineas[s.veces] = numero_;
    ++s.veces;
}

// The lines under 'Topics:' that begin no item, but for a running header or footer that
// --prepare could not take off (a text without page breaks): a text of kMinCabecera bytes or
// more, or without a letter, that recurs there or stands elsewhere on a line without a margin
// number.
ListaLineas ObservadorAvisos::SinItem() const {
    std::size_t cuantas = 0;
    std::vector<std::size_t> primeras;
    for (const auto& [clave, s] : sinItem_) {
        const bool letra = std::any_of(clave.begin(), clave.end(), EsLetraAscii);
        const bool recurre = s.veces > 1 || fueraDeTopicos_.count(clave) > 0;
        if (recurre && (clave.size() >= kMinCabecera || !letra)) continue;
        cuantas += s.veces;
        for (std::size_t k = 0; k < s.veces && k < s.lineas.size(); ++k)
            primeras.push_back(s.lineas[k]);
    }
    for (std::size_t k = 0; k < sinItemDeMas_.cuantas && k < 3; ++k)
        primeras.push_back(sinItemDeMas_.primeras[k]);
    std::sort(primeras.begin(), primeras.end());
    Lineas lineas;
    for (const std::size_t n : primeras) lineas.Anotar(n);
    lineas.cuantas = cuantas + sinItemDeMas_.cuantas;
    return lineas;
}

void ObservadorAvisos::VerEtiqueta(const Linea& l) {
    const std::string_view etiqueta = EtiquetaFinal(l.Texto());
    if (etiqueta.empty()) return;
    if (sinNivel_.cuantas == 0) primeraEtiqueta_ = std::string(etiqueta);
    sinNivel_.Anotar(numero_);
}

// The start of a line that does not begin with a printable byte: indentation, or a page break in
// front of what a rule would take. False for a line of nothing but blanks and page breaks.
bool ObservadorAvisos::VerInicio(std::string_view l) {
    std::size_t p = 0;
    while (p < l.size() && l[p] == '\f') ++p;
    const std::size_t texto = l.find_first_not_of(" \t\r", p);
    if (texto == std::string_view::npos) return false;
    if (texto > p && EsBlanco(l[p])) ++sangradas_;
    if (p > 0 && AbreElementoOUnidad(LeerLinea(l.substr(texto)))) saltosDePagina_.Anotar(numero_);
    return true;
}

void ObservadorAvisos::Ver(const Linea& l, const EstadoParser& e, bool nivelHeredado) {
    ++numero_;
    VerUnidad(l, e);
    // A line that continues an element loses its text and any level tag on it to a row of its
    // own, or to none. Each element counts once, at its own line.
    const bool continua = elementos_.Continua(l);
    if (continua && elementos_.Continuaciones() == 1)
        partidas_.Anotar(elementos_.LineaDelElemento());
    if (nivelHeredado) VerEtiqueta(l);
    if (l.EsElemento()) VerCifras(l, e);
    // An hours line stands between a unit header and its "Topics:" line; below that line (a
    // PDF-to-text tool moved it there) it gives the unit a second row, with its own hours.
    if (l.comienzo == Comienzo::Corchete && e.bandera &&
        l.texto.find(" hour") != std::string_view::npos &&
        l.texto.find("Core-Tier") != std::string_view::npos)
        horasTardias_.Anotar(numero_);
    VerTopicos(l, continua);
    VerEtiquetaSola(l);
    if (l.unidad && !l.fin.TieneMargen() && AbreElementoOUnidad(l))
        unidadesSinMargen_.Anotar(numero_);
    if ((l.comienzo == Comienzo::Vacia || l.comienzo == Comienzo::Blanco) && !VerInicio(l.texto)) {
        ++vacias_;
        return;
    }
    if (!l.fin.TieneMargen())
        ++sinNumero_;
    else if (l.fin.Relleno())
        relleno_.Anotar(numero_);
}

Avisos ObservadorAvisos::Resultado(bool hayFilas, bool textoEnLineas) const {
    Avisos avisos;
    auto avisar = [&](const std::string& texto, bool preparar) {
        avisos.lineas.push_back(LineaAviso(texto));
        avisos.aconsejarPreparar = avisos.aconsejarPreparar || preparar;
    };
    if (saltosDePagina_.cuantas > 0) {
        avisar(Contar(saltosDePagina_.cuantas, "line begins", "lines begin") +
                   " with a form feed (a page break) that hides a unit header, bullet or outcome " +
                   saltosDePagina_.Texto(),
               true);
    }
    const std::size_t noVacias = numero_ - vacias_;
    if (sangradas_ * 2 > noVacias) {
        avisar(
            "most lines begin with blanks or tabs, so the unit headers, bullet topics and "
            "numbered outcomes among them are not recognised",
            true);
    }
    if (relleno_.cuantas > 0) {
        avisar(Contar(relleno_.cuantas, "line pads its", "lines pad their") +
                   " margin number with blanks, which stay in unit names and descriptions " +
                   relleno_.Texto(),
               true);
    }
    // Text that is not Windows-1252 has lines of another shape; that warning says enough.
    if (partidas_.cuantas > 0) {
        avisar(Contar(partidas_.cuantas, "element continues", "elements continue") +
                   " on the next line, which then gives a row of its own or none " +
                   partidas_.Texto(),
               true);
        avisos.opciones.unirPartidas = true;
    }
    bool renumerar = false;
    if (sinNumero_ * 2 > noVacias && textoEnLineas) {
        avisar("most lines (" + std::to_string(sinNumero_) + " of " + std::to_string(noVacias) +
                   ") do not end with a margin number; each line should, as the rules cut it "
                   "off: unit names lose their last word",
               true);
        renumerar = true;
    } else if (unidadesSinMargen_.cuantas > 0) {
        avisar(Contar(unidadesSinMargen_.cuantas, "unit header has", "unit headers have") +
                   " no margin number, so the unit's name loses its last word " +
                   unidadesSinMargen_.Texto(),
               true);
        renumerar = true;
    }
    if (cifrasQuitadas_.cuantas > 0) {
        // The word and what it became, each in half of the room the line leaves them.
        const std::string inicio =
            Contar(cifrasQuitadas_.cuantas, "description loses digits of its",
                   "descriptions lose digits of their") +
            " text to the number rule " + cifrasQuitadas_.Texto() + ": '";
        const std::string_view entre = "' becomes '";
        const std::size_t usado = LineaAviso(inicio).size() + entre.size() + 1;
        const std::size_t mitad = usado < kMayorLineaAviso ? (kMayorLineaAviso - usado) / 2 : 0;
        avisar(inicio + PalabraMostrada(primeraPalabra_, mitad) + std::string(entre) +
                   PalabraMostrada(primeraQueda_, mitad) + "'",
               true);
        renumerar = true;
    }
    if (renumerar) avisos.opciones.renumerar = true;
    Lineas sinTopicos = unidadesSinTopicos_;
    if (unidadAbierta_ && filasPerdidas_) sinTopicos.Anotar(lineaUnidad_);
    if (sinTopicos.cuantas > 0 && hayFilas) {
        avisar(Contar(sinTopicos.cuantas, "line is taken for a unit header",
                      "lines are taken for unit headers") +
                   " (a '/' in the first 4 bytes): rows lost until 'Topics:' " + sinTopicos.Texto(),
               false);
    }
    if (etiquetasConTexto_.cuantas > 0) {
        avisar(Contar(etiquetasConTexto_.cuantas, "list label stands", "list labels stand") +
                   " alone, the text on a later line: the items are lost or give bogus rows " +
                   etiquetasConTexto_.Texto(),
               true);
    }
    Lineas sinTexto = etiquetasSinTexto_;
    std::size_t conFila = etiquetasConFila_;
    if (etiquetaSola_ != 0) {
        sinTexto.Anotar(etiquetaSola_);
        if (etiquetaDaFila_) ++conFila;
    }
    if (sinTexto.cuantas > 0) {
        // What the labels give: their items are lost, and a label that the rules take for an
        // element (one with a margin number) gives a row without its text.
        const std::size_t n = sinTexto.cuantas;
        std::string dan = n == 1 ? "its item lost" : "their items lost";
        if (conFila > 0) dan += ", " + Contar(conFila, "gives a bogus row", "give bogus rows");
        // At most 160 characters: seven-digit counts and line numbers give 155.
        avisar(Contar(n, "list label stands", "list labels stand") + " alone, " + dan + " " +
                   sinTexto.Texto() + ": convert the PDF itself",
               false);
    }
    if (const Lineas sinItem = SinItem(); sinItem.cuantas > 0) {
        // The start of the layout's warning about a PDF's lines of this kind (elementos_pdf.h);
        // here such a line may also end the item before it. At most 160 characters: seven-digit
        // counts and line numbers give 156.
        avisar(Contar(sinItem.cuantas, "line under 'Topics:' begins no item: it gives no row",
                      "lines under 'Topics:' begin no item: they give no row") +
                   ", and an item " + (sinItem.cuantas == 1 ? "it ends" : "they end") +
                   " gives a bogus row " + sinItem.Texto(),
               false);
    }
    if (horasTardias_.cuantas > 0) {
        // At most 160 characters: seven-digit counts and line numbers give 154.
        avisar(Contar(horasTardias_.cuantas,
                      "hours line stands below its unit's 'Topics:' line: it gives",
                      "hours lines stand below their units' 'Topics:' lines: each gives") +
                   " a bogus unit row " + horasTardias_.Texto(),
               false);
    }
    if (subtemas_ == 0 && topicosMinuscula_.cuantas > 0) {
        // At most 160 characters: seven-digit counts and line numbers give 158.
        avisar(Contar(topicosMinuscula_.cuantas, "topic begins", "topics begin") +
                   " with a small letter and none is a sub-item: sub-items may be lost as bogus "
                   "topics " +
                   topicosMinuscula_.Texto(),
               false);
    }
    if (sinNivel_.cuantas > 0) {
        avisar(Contar(sinNivel_.cuantas, "outcome has", "outcomes have") +
                   " an unknown level tag such as " + TextoParaMensaje(primeraEtiqueta_) + " " +
                   sinNivel_.Texto() + ": the level carried over",
               false);
    }
    if (!hayFilas) {
        avisar(
            "no unit gave rows: a unit starts with a "
            "line such as 'SE/Design 10' and its rows at a 'Topics:' line",
            false);
    }
    return avisos;
}

std::string LineaCopias(std::size_t copias, std::size_t filasPropias) {
    // copias > 10 * filasPropias, without the product that could overflow.
    if (copias == 0 || filasPropias > (copias - 1) / 10) return {};
    return LineaAviso("the outcomes of the area PL were copied to its earlier units " +
                      std::to_string(copias) + " times, more than ten times the document's own " +
                      std::to_string(filasPropias) + " rows");
}

}  // namespace ovrgen
