/*
 * Works out what LeerLinea puts together about one line: its start from the first bytes and its
 * margin number from the end backwards. The result holds a view of the caller's text, which must
 * outlive it.
 */
#include "linea.h"

#include "utilidades_texto.h"

namespace ovrgen {

FinDeLinea LeerFin(std::string_view l) {
    std::size_t fin = l.size();
    while (fin > 0 && EsBlanco(l[fin - 1])) --fin;
    std::size_t cifras = fin;
    while (cifras > 0 && EsDigito(l[cifras - 1])) --cifras;
    FinDeLinea f;
    // In "CS2013" the digits start at 2, right after the "S", so they stay in the text and the
    // margin is empty.
    if (cifras == fin || cifras == 0 || !EsBlanco(l[cifras - 1])) {
        f.finTexto = f.inicioMargen = f.finMargen = fin;
        return f;
    }
    f.inicioMargen = cifras;
    f.finMargen = fin;
    std::size_t texto = cifras;
    while (texto > 0 && EsBlanco(l[texto - 1])) --texto;
    f.finTexto = texto;
    return f;
}

Comienzo ComienzoDe(std::string_view l) {
    if (l.empty()) return Comienzo::Vacia;
    const char c = l[0];
    // Without the cast the bullet 0x95 would be negative where char is signed, and be taken for a
    // blank.
    if (static_cast<unsigned char>(c) <= ' ') return Comienzo::Blanco;
    if (c == '\x95') return Comienzo::Vineta;
    if (c == '[') return Comienzo::Corchete;
    if (c == '(') return Comienzo::Parentesis;
    // Has to come before the test for small letters: "o x" is a sub-item, "of" is not.
    if (c == 'o') return l.substr(1, 1) == " " ? Comienzo::SubTema : Comienzo::Minuscula;
    if (c >= 'a' && c <= 'z') return Comienzo::Minuscula;
    if (EsDigito(c)) {
        std::size_t cifras = 1;
        while (cifras < l.size() && EsDigito(l[cifras])) ++cifras;
        // "12. Compare" opens an outcome; "3.5 hours" does not, as no blank follows the point.
        return l.substr(cifras, 2) == ". " ? Comienzo::Resultado : Comienzo::Otro;
    }
    if (c == 'T' && l.substr(0, 7) == "Topics:") return Comienzo::Topicos;
    return Comienzo::Otro;
}

Linea LeerLinea(std::string_view l) {
    Linea linea;
    linea.texto = l;
    linea.huella = HuellaDe(l);
    linea.comienzo = ComienzoDe(l);
    linea.unidad = EsCabeceraDeUnidad(l);
    linea.fin = LeerFin(l);
    return linea;
}

}  // namespace ovrgen
