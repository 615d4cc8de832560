#include "comparacion.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>

#include "utilidades_texto.h"

namespace ovrgen {

namespace {

constexpr bool EsLetraOCifra(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

constexpr char Minuscula(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// What Limpia keeps of each byte, 0 for a byte it drops.
struct TablaLimpia {
    char byte[256] = {};
    constexpr TablaLimpia() {
        for (int k = 1; k < 256; ++k) {
            const char c = static_cast<char>(k);
            byte[k] = EsLetraOCifra(c) ? Minuscula(c) : '\0';
        }
    }
};
constexpr TablaLimpia kLimpia;

// Limpia of `texto`, appended to `destino`: each byte looked up in kLimpia and written in place,
// the pointer moved on only past a byte that stays. Appended a byte at a time with a test of each
// instead, `ovrgen --compare` of two 2 MB generated drafts (guideline mix, seed 3, and the same
// with 525 words changed) took 888.3 against 844.6 million instructions (callgrind, at c9bbd3c),
// 5.2 % more.
void AgregarLimpia(std::string& destino, std::string_view texto) {
    const std::size_t inicio = destino.size();
    destino.resize(inicio + texto.size());
    char* p = destino.data() + inicio;
    for (const char c : texto) {
        const char limpia = kLimpia.byte[static_cast<unsigned char>(c)];
        *p = limpia;
        p += limpia != '\0';
    }
    destino.resize(static_cast<std::size_t>(p - destino.data()));
}

// The words of `texto` as Limpia writes them, sorted so that two lists meet in one pass.
std::vector<std::string> Palabras(std::string_view texto) {
    std::vector<std::string> palabras;
    std::string palabra;
    for (const char c : texto) {
        const char limpia = kLimpia.byte[static_cast<unsigned char>(c)];
        if (limpia != '\0') {
            palabra += limpia;
        } else if (!palabra.empty()) {
            palabras.push_back(std::move(palabra));
            palabra.clear();
        }
    }
    if (!palabra.empty()) palabras.push_back(std::move(palabra));
    std::sort(palabras.begin(), palabras.end());
    return palabras;
}

Similitud SimilitudDePalabras(const std::vector<std::string>& a,
                              const std::vector<std::string>& b) {
    std::size_t comunes = 0;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] == b[j]) {
            ++comunes, ++i, ++j;
        } else if (a[i] < b[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return {2 * comunes, a.size() + b.size()};
}

// Whether `a` is more alike than `b`, the fractions compared without rounding.
bool MasParecido(const Similitud& a, const Similitud& b) {
    return a.comun * b.total > b.comun * a.total;
}

// Hours as a row holds them, the blanks that the line rules leave around them aside.
std::string_view SinBlancos(std::string_view texto) {
    while (!texto.empty() && EsBlanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && EsBlanco(texto.back())) texto.remove_suffix(1);
    return texto;
}

bool MismasHoras(std::string_view a, std::string_view b) { return SinBlancos(a) == SinBlancos(b); }

// A unit of one table: its rows, as positions in its list.
struct Unidad {
    std::size_t fila = kSinFila;         // its first row "k", kSinFila when it has none
    std::size_t primera = 0;             // its first row of any kind
    std::vector<std::size_t> elementos;  // its other rows, in order
    std::size_t par = kSinFila;          // the unit of the other table it is paired with
    bool renombrada = false;
};

// One table taken apart for the comparison: its units, and the key of each row.
struct Tabla {
    const ListaRegistros* lista = nullptr;
    std::vector<Unidad> unidades;
    std::vector<std::size_t> unidadDe;  // per row, its unit
    std::vector<std::string> claves;    // per row: its kind, then its cleaned description
    std::vector<bool> emparejada;       // per row, whether it has found its pair

    VistaArea Fila(std::size_t k) const { return (*lista)[k]; }
};

// The key that pairs a row with its equal: its kind (COD_T, and a sub-item apart from a topic)
// and its cleaned description.
std::string Clave(const VistaArea& r) {
    std::string clave(r.COD_T);
    clave += EsSubtema(r.STR_DESCRIPTION) ? "\x01s\x01" : "\x01\x01";
    AgregarLimpia(clave, r.STR_DESCRIPTION);
    return clave;
}

bool MismoTipo(const VistaArea& a, const VistaArea& b) {
    return a.COD_T == b.COD_T && EsSubtema(a.STR_DESCRIPTION) == EsSubtema(b.STR_DESCRIPTION);
}

Tabla Desarmar(const ListaRegistros& lista, std::size_t filas) {
    Tabla t;
    t.lista = &lista;
    filas = std::min(filas, lista.size());
    t.unidadDe.resize(filas);
    t.claves.resize(filas);
    t.emparejada.assign(filas, false);
    for (std::size_t k = 0; k < filas; ++k) {
        const VistaArea r = lista[k];
        if (k == 0 || lista[k - 1].STR_KA != r.STR_KA || lista[k - 1].STR_KU != r.STR_KU) {
            t.unidades.emplace_back();
            t.unidades.back().primera = k;
        }
        Unidad& u = t.unidades.back();
        t.unidadDe[k] = t.unidades.size() - 1;
        if (r.COD_T == "k" && u.fila == kSinFila) {
            u.fila = k;
        } else {
            u.elementos.push_back(k);
            t.claves[k] = Clave(r);
        }
    }
    return t;
}

VistaArea Primera(const Tabla& t, const Unidad& u) { return t.Fila(u.primera); }

// Step 2: units of one area and name, in order of occurrence.
void EmparejarPorNombre(Tabla& viejo, Tabla& nuevo) {
    std::unordered_map<std::string, std::vector<std::size_t>> porNombre;
    for (std::size_t k = nuevo.unidades.size(); k-- > 0;) {
        const VistaArea r = Primera(nuevo, nuevo.unidades[k]);
        porNombre[std::string(r.STR_KA) + '\0' + std::string(r.STR_KU)].push_back(k);
    }
    for (std::size_t k = 0; k < viejo.unidades.size(); ++k) {
        const VistaArea r = Primera(viejo, viejo.unidades[k]);
        const auto lugar = porNombre.find(std::string(r.STR_KA) + '\0' + std::string(r.STR_KU));
        if (lugar == porNombre.end() || lugar->second.empty()) continue;
        const std::size_t par = lugar->second.back();
        lugar->second.pop_back();
        viejo.unidades[k].par = par;
        nuevo.unidades[par].par = k;
    }
}

// How many elements two units share by key, each counted once.
std::size_t ElementosEnComun(const Tabla& viejo, const Unidad& a, const Tabla& nuevo,
                             const Unidad& b) {
    std::unordered_map<std::string_view, std::size_t> cuantos;
    for (const std::size_t k : a.elementos) ++cuantos[viejo.claves[k]];
    std::size_t comunes = 0;
    for (const std::size_t k : b.elementos) {
        const auto lugar = cuantos.find(nuevo.claves[k]);
        if (lugar != cuantos.end() && lugar->second > 0) {
            --lugar->second;
            ++comunes;
        }
    }
    return comunes;
}

// The units of `t` without a pair, in order.
std::vector<std::size_t> Sueltas(const Tabla& t) {
    std::vector<std::size_t> sueltas;
    for (std::size_t k = 0; k < t.unidades.size(); ++k)
        if (t.unidades[k].par == kSinFila) sueltas.push_back(k);
    return sueltas;
}

// The positions of `otros` (of `cuantosOtros`) nearest the place of the `lugar`-th of `cuantos`,
// kVentana at most, the place taken in proportion.
std::pair<std::size_t, std::size_t> Ventana(std::size_t lugar, std::size_t cuantos,
                                            std::size_t cuantosOtros) {
    const std::size_t centro = cuantos == 0 ? 0 : lugar * cuantosOtros / cuantos;
    const std::size_t desde = centro > kVentana / 2 ? centro - kVentana / 2 : 0;
    return {desde, std::min(cuantosOtros, desde + kVentana)};
}

// Step 3: a unit left over pairs with the unit left over in its area in the other table that
// shares most of its elements, more than half of the larger's.
void EmparejarPorContenido(Tabla& viejo, Tabla& nuevo) {
    const std::vector<std::size_t> viejas = Sueltas(viejo);
    const std::vector<std::size_t> nuevas = Sueltas(nuevo);
    for (std::size_t i = 0; i < viejas.size(); ++i) {
        Unidad& a = viejo.unidades[viejas[i]];
        const auto [desde, hasta] = Ventana(i, viejas.size(), nuevas.size());
        std::size_t mejor = kSinFila;
        std::size_t mejorComunes = 0;
        for (std::size_t j = desde; j < hasta; ++j) {
            Unidad& b = nuevo.unidades[nuevas[j]];
            if (b.par != kSinFila || Primera(viejo, a).STR_KA != Primera(nuevo, b).STR_KA) continue;
            const std::size_t comunes = ElementosEnComun(viejo, a, nuevo, b);
            const std::size_t mayor = std::max(a.elementos.size(), b.elementos.size());
            if (2 * comunes > mayor && comunes > mejorComunes) {
                mejor = nuevas[j];
                mejorComunes = comunes;
            }
        }
        if (mejor == kSinFila) continue;
        a.par = mejor;
        nuevo.unidades[mejor].par = viejas[i];
        a.renombrada = nuevo.unidades[mejor].renombrada = true;
    }
}

// A pair of elements found, and how: by key, by a move, by similarity.
struct Par {
    std::size_t viejo;
    std::size_t nuevo;
    unsigned tipos;
};

// Step 4: the elements of two paired units that are equal by key, in order.
void EmparejarIguales(Tabla& viejo, const Unidad& a, Tabla& nuevo, const Unidad& b,
                      std::vector<Par>& pares) {
    std::unordered_map<std::string_view, std::vector<std::size_t>> porClave;
    for (auto k = b.elementos.rbegin(); k != b.elementos.rend(); ++k)
        porClave[nuevo.claves[*k]].push_back(*k);
    for (const std::size_t k : a.elementos) {
        const auto lugar = porClave.find(viejo.claves[k]);
        if (lugar == porClave.end() || lugar->second.empty()) continue;
        const std::size_t par = lugar->second.back();
        lugar->second.pop_back();
        viejo.emparejada[k] = nuevo.emparejada[par] = true;
        pares.push_back({k, par, 0});
    }
}

// Step 5: elements left over in one pair of units, found by key left over in another.
void EmparejarMovidos(Tabla& viejo, Tabla& nuevo, std::vector<Par>& pares) {
    std::unordered_map<std::string_view, std::vector<std::size_t>> porClave;
    for (std::size_t u = viejo.unidades.size(); u-- > 0;) {
        const Unidad& a = viejo.unidades[u];
        if (a.par == kSinFila) continue;
        for (auto k = a.elementos.rbegin(); k != a.elementos.rend(); ++k)
            if (!viejo.emparejada[*k]) porClave[viejo.claves[*k]].push_back(*k);
    }
    for (const Unidad& b : nuevo.unidades) {
        if (b.par == kSinFila) continue;
        for (const std::size_t k : b.elementos) {
            if (nuevo.emparejada[k]) continue;
            const auto lugar = porClave.find(nuevo.claves[k]);
            if (lugar == porClave.end() || lugar->second.empty()) continue;
            const std::size_t par = lugar->second.back();
            lugar->second.pop_back();
            viejo.emparejada[par] = nuevo.emparejada[k] = true;
            pares.push_back({par, k, kMovido});
        }
    }
}

std::vector<std::size_t> Sobrantes(const Tabla& t, const Unidad& u) {
    std::vector<std::size_t> sobrantes;
    for (const std::size_t k : u.elementos)
        if (!t.emparejada[k]) sobrantes.push_back(k);
    return sobrantes;
}

// Step 6: what is left of two paired units, paired one to one by similarity, the most alike
// first, each element against the kVentana of the other side nearest its place.
void EmparejarParecidos(Tabla& viejo, const Unidad& a, Tabla& nuevo, const Unidad& b,
                        std::vector<Par>& pares) {
    const std::vector<std::size_t> viejos = Sobrantes(viejo, a);
    const std::vector<std::size_t> nuevos = Sobrantes(nuevo, b);
    if (viejos.empty() || nuevos.empty()) return;
    std::vector<std::vector<std::string>> palabrasNuevas(nuevos.size());
    for (std::size_t j = 0; j < nuevos.size(); ++j)
        palabrasNuevas[j] = Palabras(nuevo.Fila(nuevos[j]).STR_DESCRIPTION);
    struct Candidato {
        Similitud similitud;
        std::size_t i, j;
    };
    std::vector<Candidato> candidatos;
    for (std::size_t i = 0; i < viejos.size(); ++i) {
        const VistaArea r = viejo.Fila(viejos[i]);
        const std::vector<std::string> palabras = Palabras(r.STR_DESCRIPTION);
        const auto [desde, hasta] = Ventana(i, viejos.size(), nuevos.size());
        for (std::size_t j = desde; j < hasta; ++j) {
            if (!MismoTipo(r, nuevo.Fila(nuevos[j]))) continue;
            const Similitud s = SimilitudDePalabras(palabras, palabrasNuevas[j]);
            if (Reformulado(s)) candidatos.push_back({s, i, j});
        }
    }
    std::stable_sort(candidatos.begin(), candidatos.end(),
                     [](const Candidato& x, const Candidato& y) {
                         return MasParecido(x.similitud, y.similitud);
                     });
    for (const Candidato& c : candidatos) {
        const std::size_t k = viejos[c.i];
        const std::size_t par = nuevos[c.j];
        if (viejo.emparejada[k] || nuevo.emparejada[par]) continue;
        viejo.emparejada[k] = nuevo.emparejada[par] = true;
        pares.push_back({k, par, kReformulado});
    }
}

// The unit's own hours in its table: its row "k"'s, or none.
std::pair<std::string_view, std::string_view> HorasDe(const Tabla& t, std::size_t unidad) {
    const std::size_t fila = t.unidades[unidad].fila;
    if (fila == kSinFila) return {};
    const VistaArea r = t.Fila(fila);
    return {r.NUM_TIER_1, r.NUM_TIER_2};
}

// Whether an element's hours changed beyond its unit's: an element carries its unit's hours, or
// none, by where it stands among the tier markers; a change of the unit's hours is told once, on
// the unit's row.
bool HorasPropiasCambiadas(std::string_view viejas, std::string_view nuevas,
                           std::string_view viejasUnidad, std::string_view nuevasUnidad) {
    if (MismasHoras(viejas, nuevas)) return false;
    return !(MismasHoras(viejas, viejasUnidad) && MismasHoras(nuevas, nuevasUnidad));
}

unsigned TiposDe(const Tabla& viejo, const Tabla& nuevo, const Par& p) {
    const VistaArea a = viejo.Fila(p.viejo);
    const VistaArea b = nuevo.Fila(p.nuevo);
    unsigned tipos = p.tipos;
    if (a.COD_LEVEL != b.COD_LEVEL) tipos |= kNivel;
    const auto [uv1, uv2] = HorasDe(viejo, viejo.unidadDe[p.viejo]);
    const auto [un1, un2] = HorasDe(nuevo, nuevo.unidadDe[p.nuevo]);
    if (HorasPropiasCambiadas(a.NUM_TIER_1, b.NUM_TIER_1, uv1, un1) ||
        HorasPropiasCambiadas(a.NUM_TIER_2, b.NUM_TIER_2, uv2, un2))
        tipos |= kHoras;
    return tipos;
}

// The changes of the unit `u` of NEW and of its elements, in the order Comparacion gives them.
void CambiosDeUnidad(const Tabla& viejo, const Tabla& nuevo, std::size_t u,
                     const std::vector<std::size_t>& parDeNuevo,
                     const std::vector<unsigned>& tiposDeNuevo, std::vector<Cambio>& cambios) {
    const Unidad& b = nuevo.unidades[u];
    if (b.par == kSinFila) {
        if (b.fila != kSinFila) {
            cambios.push_back({kAgregado, kSinFila, b.fila});
            return;
        }
        for (const std::size_t k : b.elementos) cambios.push_back({kAgregado, kSinFila, k});
        return;
    }
    const Unidad& a = viejo.unidades[b.par];
    unsigned tiposUnidad = b.renombrada ? kRenombrado : 0u;
    if (a.fila != kSinFila && b.fila != kSinFila) {
        const VistaArea ra = viejo.Fila(a.fila);
        const VistaArea rb = nuevo.Fila(b.fila);
        if (!MismasHoras(ra.NUM_TIER_1, rb.NUM_TIER_1) ||
            !MismasHoras(ra.NUM_TIER_2, rb.NUM_TIER_2))
            tiposUnidad |= kHoras;
    }
    if (tiposUnidad != 0) {
        cambios.push_back({tiposUnidad, a.fila != kSinFila ? a.fila : a.primera,
                           b.fila != kSinFila ? b.fila : b.primera});
    }
    for (const std::size_t k : b.elementos) {
        if (parDeNuevo[k] == kSinFila) {
            cambios.push_back({kAgregado, kSinFila, k});
        } else if (tiposDeNuevo[k] != 0) {
            cambios.push_back({tiposDeNuevo[k], parDeNuevo[k], k});
        }
    }
    for (const std::size_t k : a.elementos)
        if (!viejo.emparejada[k]) cambios.push_back({kQuitado, k, kSinFila, b.primera});
}

void CambiosDeQuitada(const Unidad& a, std::vector<Cambio>& cambios) {
    if (a.fila != kSinFila) {
        cambios.push_back({kQuitado, a.fila, kSinFila});
        return;
    }
    for (const std::size_t k : a.elementos) cambios.push_back({kQuitado, k, kSinFila});
}

// The changes in order: NEW's units, each followed by the units removed from OLD between its pair
// and the next paired unit of OLD.
std::vector<Cambio> Ordenar(const Tabla& viejo, const Tabla& nuevo, const std::vector<Par>& pares) {
    std::vector<std::size_t> parDeNuevo(nuevo.claves.size(), kSinFila);
    std::vector<unsigned> tiposDeNuevo(nuevo.claves.size(), 0);
    for (const Par& p : pares) {
        parDeNuevo[p.nuevo] = p.viejo;
        tiposDeNuevo[p.nuevo] = TiposDe(viejo, nuevo, p);
    }
    // The removed units of OLD after each paired unit, or before the first (kSinFila).
    std::unordered_map<std::size_t, std::vector<std::size_t>> quitadasTras;
    std::size_t anterior = kSinFila;
    for (std::size_t k = 0; k < viejo.unidades.size(); ++k) {
        if (viejo.unidades[k].par != kSinFila)
            anterior = viejo.unidades[k].par;
        else
            quitadasTras[anterior].push_back(k);
    }
    std::vector<Cambio> cambios;
    const auto quitadas = [&](std::size_t tras) {
        const auto lugar = quitadasTras.find(tras);
        if (lugar == quitadasTras.end()) return;
        for (const std::size_t k : lugar->second) CambiosDeQuitada(viejo.unidades[k], cambios);
    };
    quitadas(kSinFila);
    for (std::size_t u = 0; u < nuevo.unidades.size(); ++u) {
        CambiosDeUnidad(viejo, nuevo, u, parDeNuevo, tiposDeNuevo, cambios);
        quitadas(u);
    }
    return cambios;
}

}  // namespace

std::string NombreCambio(unsigned tipos) {
    std::string nombre;
    for (std::size_t k = 0; k < std::size(kNombresCambio); ++k) {
        if ((tipos & (1u << k)) == 0) continue;
        if (!nombre.empty()) nombre += '+';
        nombre += kNombresCambio[k];
    }
    return nombre;
}

std::string Limpia(std::string_view descripcion) {
    std::string limpia;
    limpia.reserve(descripcion.size());
    AgregarLimpia(limpia, descripcion);
    return limpia;
}

Similitud SimilitudDe(std::string_view a, std::string_view b) {
    return SimilitudDePalabras(Palabras(a), Palabras(b));
}

bool Reformulado(const Similitud& s) {
    return s.total > 0 && s.comun * kUmbralDenominador >= s.total * kUmbralNumerador;
}

Comparacion Comparar(const ListaRegistros& anterior, std::size_t filasAnterior,
                     const ListaRegistros& nuevo, std::size_t filasNuevo) {
    Tabla viejo = Desarmar(anterior, filasAnterior);
    Tabla actual = Desarmar(nuevo, filasNuevo);
    EmparejarPorNombre(viejo, actual);
    EmparejarPorContenido(viejo, actual);
    std::vector<Par> pares;
    for (const Unidad& a : viejo.unidades)
        if (a.par != kSinFila) EmparejarIguales(viejo, a, actual, actual.unidades[a.par], pares);
    EmparejarMovidos(viejo, actual, pares);
    for (const Unidad& a : viejo.unidades)
        if (a.par != kSinFila) EmparejarParecidos(viejo, a, actual, actual.unidades[a.par], pares);
    return {Ordenar(viejo, actual, pares)};
}

}  // namespace ovrgen
