/*
 * Spells out text and row steps pass by pass, favouring a literal reading over speed, so that
 * tests can compare results with it. No function keeps state between calls: arguments come by
 * value or as read-only views, and a new text or list goes back. UnirLineasPartidas splits a text
 * into lines, asks Continua whether each following line belongs to the open element, and lets
 * Agregar attach it. RedistribuirResultados takes its rows from BuscarCopiar and, on each pass,
 * its outcomes from BuscarObjetivos.
 */
#include "referencia.h"

#include <vector>

namespace referencia {

std::size_t Buscar(std::string_view texto, std::string_view patron) { return texto.find(patron); }

// Replaces the first occurrence only. An empty Origen is found at position 0, so Destino is then
// inserted at the front.
std::string Reemplazar(std::string Cadena, std::string_view Origen, std::string_view Destino) {
    const std::size_t p = Cadena.find(Origen);
    if (p == std::string::npos || Origen == Destino) return Cadena;
    Cadena.replace(p, Origen.size(), Destino);
    return Cadena;
}

// The window is computed in 64 bits, so that no base overflows it.
std::string EliminarNumeros(std::string Cadena, std::int32_t Numero) {
    const std::int64_t base = Numero;
    for (std::int64_t i = base - 5; i <= base + 74; ++i) {
        const std::string T = std::to_string(i);
        if (Numero > 1) {
            const std::size_t p = Cadena.find(" " + T);
            if (p != std::string::npos) Cadena.erase(p, T.size() + 1);
        }
        const std::size_t p = Cadena.find(T + ". ");
        if (p != std::string::npos) Cadena.erase(p, T.size() + 2);
        if (Numero > 1) {
            // Only the first match is looked at. After "(" or another digit it stays, so "(107"
            // keeps its number and 107 is not cut out of "2107".
            const std::size_t q = Cadena.find(T);
            const bool guardado =
                q != std::string::npos && q > 0 &&
                (Cadena[q - 1] == '(' || (Cadena[q - 1] >= '0' && Cadena[q - 1] <= '9'));
            if (q != std::string::npos && !guardado) Cadena.erase(q, T.size());
        }
    }
    // One pair of blanks becomes one blank; further pairs stay.
    const std::size_t dobles = Cadena.find("  ");
    if (dobles != std::string::npos) Cadena.replace(dobles, 2, " ");
    if (!Cadena.empty() && Cadena[0] == '1') Cadena.erase(0, 1);
    return Cadena;
}

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

bool EmpiezaCon(const std::string& texto, std::string_view inicio) {
    return texto.compare(0, inicio.size(), inicio) == 0;
}

bool TerminaEn(const std::string& texto, char c) { return !texto.empty() && texto.back() == c; }

bool Contiene(const std::string& texto, std::string_view parte) {
    return texto.find(parte) != std::string::npos;
}

// Digits, a point and a blank, as in "12. Explain"; "3.5 hours" fails for lack of the blank after
// the point.
bool EsResultadoNumerado(const std::string& linea) {
    std::size_t cifras = 0;
    while (cifras < linea.size() && EsCifra(linea[cifras])) ++cifras;
    return cifras > 0 && linea.compare(cifras, 2, ". ") == 0;
}

bool EsElemento(const std::string& linea) {
    return EmpiezaCon(linea, "\x95") || EmpiezaCon(linea, "o ") || EsResultadoNumerado(linea);
}

std::string SinBlancosAlFinal(std::string linea) {
    while (!linea.empty() && EsBlanco(linea.back())) linea.pop_back();
    return linea;
}

// The digits that end the line, if a blank stands before them: "Queues 12 " gives "12". "R105" and
// a line of digits alone give "", so neither loses its digits in TextoDeLinea.
std::string NumeroDeMargen(const std::string& linea) {
    const std::string recortada = SinBlancosAlFinal(linea);
    std::size_t inicio = recortada.size();
    while (inicio > 0 && EsCifra(recortada[inicio - 1])) --inicio;
    if (inicio == recortada.size() || inicio == 0 || !EsBlanco(recortada[inicio - 1])) return "";
    return recortada.substr(inicio);
}

std::string TextoDeLinea(const std::string& linea) {
    const std::string recortada = SinBlancosAlFinal(linea);
    return SinBlancosAlFinal(recortada.substr(0, recortada.size() - NumeroDeMargen(linea).size()));
}

// Whether the last `abre` of `texto` has no `cierra` after it.
bool SigueAbierto(const std::string& texto, char abre, char cierra) {
    const std::size_t p = texto.rfind(abre);
    return p != std::string::npos && texto.find(cierra, p) == std::string::npos;
}

bool EsLetraAscii(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A capital, a digit or another byte: what no other case of the rule begins with.
bool EmpiezaConOtro(const std::string& linea) {
    const auto c = static_cast<unsigned char>(linea[0]);
    if (c <= ' ' || c == 0x95 || c == '[' || c == '(' || (c >= 'a' && c <= 'z')) return false;
    return !EsResultadoNumerado(linea) && !EmpiezaCon(linea, "Topics:");
}

// True for an empty text as well, so Continua tests for emptiness separately.
bool SoloCifras(const std::string& texto) {
    for (const char c : texto)
        if (!EsCifra(c)) return false;
    return true;
}

// E is the element's text so far, without its margin number; contigua is false when empty lines
// were passed to reach linea. The cases are tried in order and the first that applies decides, so
// moving one changes the result.
bool Continua(const std::string& E, bool esResultado, const std::string& linea, bool contigua) {
    if (linea.empty()) return false;
    const char c = linea[0];
    // A ")" closes the element unless its "(" follows a letter or a digit, «O(1)», or there is
    // no "(" at all, «1) records, 2)».
    const std::size_t abre = E.rfind('(');
    const char antes = abre != std::string::npos && abre > 0 ? E[abre - 1] : '\0';
    const bool formula = EsLetraAscii(antes) || EsCifra(antes);
    // "trees (AVL)" is closed, since a blank precedes its "("; "sort in O(n)" is not, since the
    // letter O does.
    const bool cerrado =
        TerminaEn(E, ']') || (TerminaEn(E, ')') && abre != std::string::npos && !formula);
    // The "." of «e.g.» and «i.e.» does not end the element.
    const bool abreviatura = E.size() >= 4 && (E.compare(E.size() - 4, 4, "e.g.") == 0 ||
                                               E.compare(E.size() - 4, 4, "i.e.") == 0);
    const bool terminado = TerminaEn(E, '.') && !abreviatura;
    if (c >= 'a' && c <= 'z' && !EmpiezaCon(linea, "o ") && !terminado && !cerrado) return true;
    // An outcome takes its level tag even after a full stop: "1. Explain it." accepts
    // "[Knowledge]". Lines of hours, with "Core-Tier" or "Elective", stay apart.
    if (esResultado && !TerminaEn(E, ']') && (c == '[' || (c == '(' && !cerrado)) &&
        !Contiene(linea, "Core-Tier") && !Contiene(linea, "Elective"))
        return true;
    // From here on, a line that begins an element of its own is never taken.
    if (EsElemento(linea)) return false;
    const std::string textoLinea = TextoDeLinea(linea);
    // A slash among the first four characters, as in "SE/Unit", a closing colon or a line of
    // digits alone keeps the line out.
    const bool puedeSeguir =
        EmpiezaConOtro(linea) && linea.substr(0, 4).find('/') == std::string::npos &&
        !textoLinea.empty() && !TerminaEn(textoLinea, ':') && !SoloCifras(textoLinea);
    // A bullet alone takes the next text, past empty lines too.
    if (E == "\x95" && puedeSeguir) return true;
    if ((SigueAbierto(E, '[', ']') && Contiene(linea, "]")) ||
        (SigueAbierto(E, '(', ')') && Contiene(linea, ")")))
        return true;
    // Past empty lines too where the element stops in the middle of its sentence: a hyphen, a
    // comma or a word that ends no topic or outcome.
    const std::string palabra = E.rfind(' ') == std::string::npos ? "" : E.substr(E.rfind(' ') + 1);
    const char* const inconclusas[] = {"and",  "or",   "of",    "the",  "a",       "an",
                                       "in",   "on",   "for",   "to",   "as",      "with",
                                       "from", "by",   "at",    "into", "under",   "over",
                                       "between", "such", "e.g.", "i.e."};
    bool inconcluso = TerminaEn(E, '-') || TerminaEn(E, ',');
    for (const char* p : inconclusas) inconcluso = inconcluso || palabra == p;
    // Inside an open "[", a comma or such a word does not reach past empty lines.
    inconcluso = inconcluso && !SigueAbierto(E, '[', ']');
    return (contigua || inconcluso) && !cerrado && !terminado && puedeSeguir;
}

// Needs a non-empty linea, which Continua ensures by refusing empty ones.
void Agregar(std::string& E, const std::string& linea) {
    const std::size_t n = E.size();
    const std::size_t abre = E.rfind('[');
    // A hyphen inside an open tag only splits the word: "[Know-" and "ledge]" give "[Knowledge]".
    // Elsewhere it stays and no blank is added: "Trade-" and "offs" give "Trade-offs".
    const bool etiquetaConGuion = n >= 2 && E[n - 1] == '-' && EsLetraAscii(E[n - 2]) &&
                                  abre != std::string::npos &&
                                  E.find(']', abre) == std::string::npos;
    if (etiquetaConGuion && linea[0] >= 'a' && linea[0] <= 'z')
        E.pop_back();
    else if (!TerminaEn(E, '-'))
        E += ' ';
    E += TextoDeLinea(linea);
}

}  // namespace

std::string UnirLineasPartidas(std::string_view texto) {
    std::vector<std::string> lineas;
    std::vector<std::string> finales;  // the line end of each line: "\r\n", or "" for none
    for (std::size_t desde = 0; desde < texto.size();) {
        const std::size_t fin = texto.find("\r\n", desde);
        if (fin == std::string_view::npos) {
            lineas.emplace_back(texto.substr(desde));
            finales.emplace_back("");
            break;
        }
        lineas.emplace_back(texto.substr(desde, fin - desde));
        finales.emplace_back("\r\n");
        desde = fin + 2;
    }
    for (std::size_t k = 0; k < lineas.size();) {
        if (!EsElemento(lineas[k])) {
            ++k;
            continue;
        }
        const bool esResultado = EsResultadoNumerado(lineas[k]);
        std::string E = TextoDeLinea(lineas[k]);
        std::string numero = NumeroDeMargen(lineas[k]);
        // Empty lines are looked past; a capital line must follow directly.
        std::size_t siguiente = k + 1;
        bool unido = false;
        for (;;) {
            std::size_t j = siguiente;
            while (j < lineas.size() && lineas[j].empty()) ++j;
            if (j >= lineas.size() || !Continua(E, esResultado, lineas[j], j == siguiente)) break;
            Agregar(E, lineas[j]);
            // The last margin number met wins; a joined line without one keeps the earlier number.
            if (!NumeroDeMargen(lineas[j]).empty()) numero = NumeroDeMargen(lineas[j]);
            // The line is emptied, not removed, so the line count stays the same and finales still
            // matches by index.
            lineas[j].clear();
            siguiente = j + 1;
            unido = true;
        }
        // An element that took nothing keeps its line untouched, padding included.
        if (unido) lineas[k] = numero.empty() ? E : E + " " + numero;
        k = siguiente;
    }
    std::string salida;
    for (std::size_t k = 0; k < lineas.size(); ++k) salida += lineas[k] + finales[k];
    return salida;
}

Lista BuscarCopiar(Lista Origen) {
    Lista Destino;
    for (std::size_t I = Origen.size(); I > 0; --I) {
        const ovrgen::K_Area& F = Origen.front();
        // The tiers are compared as text, so an empty tier counts as hours.
        const bool ConHoras = F.NUM_TIER_1 != "0" || F.NUM_TIER_2 != "0";
        if ((F.STR_KA == "PL" && F.COD_T == "k" && ConHoras) ||
            (F.STR_KA == "PL" && F.COD_T == "o"))
            Destino.push_back(F);
        // Only a unit row with both tiers "0" ends the scan; an outcome with the same tiers is
        // selected and passed.
        if (F.STR_KA == "PL" && F.NUM_TIER_1 == "0" && F.NUM_TIER_2 == "0" && F.COD_T == "k") break;
        Origen.pop_front();
    }
    return Destino;
}

Lista BuscarObjetivos(Lista Origen) {
    Lista Destino;
    for (std::size_t I = Origen.size(); I > 0; --I) {
        if (Origen.front().COD_T == "o") Destino.push_back(Origen.front());
        Origen.pop_front();
    }
    return Destino;
}

Lista RedistribuirResultados(Lista ListaCSV) {
    // Selected once, before anything is appended, so the copies never become sources themselves.
    Lista ListaCSVTemporal = BuscarCopiar(ListaCSV);
    for (std::size_t j = ListaCSVTemporal.size(); j != 0; --j) {
        // Taken again from the rows still left, so a row receives only outcomes that stand after
        // it. With two rows of U1 followed by two outcomes of U2, each U1 row appends both: four
        // copies.
        Lista ListaCSVTemporalObjetivos = BuscarObjetivos(ListaCSVTemporal);
        for (std::size_t i = ListaCSVTemporalObjetivos.size(); i != 0; --i) {
            const ovrgen::K_Area& T = ListaCSVTemporal.front();
            const ovrgen::K_Area& O = ListaCSVTemporalObjetivos.front();
            if (T.STR_KU != O.STR_KU) {
                // The area and unit come from the receiving row, all the rest from the outcome,
                // which keeps its own sequence number and tiers.
                const ovrgen::K_Area NuevaKA{T.STR_KA,     T.STR_KU,         O.NUM_SEC,
                                             O.COD_T,      O.COD_LEVEL,      O.NUM_TIER_1,
                                             O.NUM_TIER_2, O.STR_DESCRIPTION};
                ListaCSV.push_back(NuevaKA);
            }
            ListaCSVTemporalObjetivos.pop_front();
        }
        ListaCSVTemporal.pop_front();
    }
    return ListaCSV;
}

}  // namespace referencia
