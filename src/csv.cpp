#include "csv.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "windows1252.h"

namespace ovrgen {

namespace {

// Whether `texto` holds a byte that would break a bare column apart: a comma, a double quote, a
// CR or an LF.
bool NecesitaComillas(std::string_view texto) {
    for (const char c : texto)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

// Copies `texto` to `p`; returns the end of the copy.
char* Poner(char* p, std::string_view texto) {
    if (texto.empty()) return p;  // an empty view may have no data to copy from
    std::memcpy(p, texto.data(), texto.size());
    return p + texto.size();
}

// Writes `texto` in double quotes, each inner double quote doubled. The text between two quotes is
// copied whole: copied byte by byte instead, a whole run on 2 MB generated documents takes 347.4
// against 335.3 million instructions on the guideline mix and 465.5 against 452.5 million on the
// outcome-heavy mix (callgrind, at d06e23d), 3.6 % and 2.9 % more.
char* PonerEntreComillas(char* p, std::string_view texto) {
    *p++ = '"';
    for (std::size_t comilla; (comilla = texto.find('"')) != std::string_view::npos;) {
        p = Poner(p, texto.substr(0, comilla + 1));
        *p++ = '"';
        texto.remove_prefix(comilla + 1);
    }
    p = Poner(p, texto);
    *p++ = '"';
    return p;
}

// A bare column, quoted only when its text would break the row.
char* PonerSinComillas(char* p, std::string_view texto) {
    return NecesitaComillas(texto) ? PonerEntreComillas(p, texto) : Poner(p, texto);
}

// Room for the row of `r` whatever its texts hold: each field quoted with every byte a doubled
// quote, and the 14 bytes of separators, ",en," and the line end.
std::size_t CotaDeFila(const VistaArea& r) {
    const std::size_t campos = r.STR_KA.size() + r.STR_KU.size() + r.NUM_SEC.size() +
                               r.COD_T.size() + r.COD_LEVEL.size() + r.NUM_TIER_1.size() +
                               r.NUM_TIER_2.size() + r.STR_DESCRIPTION.size();
    return 2 * campos + 2 * 8 + 14;
}

// Writes the row of `r` at `p`, which has CotaDeFila(r) bytes of room; returns its end. The row is
// written in place, in one pass over its texts, into a buffer that is never zero-filled: appended
// to a string piece by piece instead, seventeen appends a row, one conversion of 2 MB generated
// documents took (before the advice's round was added) 121.0 against 109.2 million instructions on
// the guideline mix and 144.4 against 132.3 million on the outcome-heavy mix (callgrind), 11 % and
// 9.1 % more.
char* PonerFila(char* p, const VistaArea& r) {
    p = Poner(p, "0,");
    p = PonerSinComillas(p, r.STR_KA);
    *p++ = ',';
    p = PonerEntreComillas(p, r.STR_KU);
    *p++ = ',';
    p = PonerSinComillas(p, r.NUM_SEC);
    *p++ = ',';
    p = PonerSinComillas(p, r.COD_T);
    p = Poner(p, ",en,");
    p = PonerSinComillas(p, r.COD_LEVEL);
    *p++ = ',';
    p = PonerSinComillas(p, r.NUM_TIER_1);
    *p++ = ',';
    p = PonerSinComillas(p, r.NUM_TIER_2);
    *p++ = ',';
    p = PonerEntreComillas(p, r.STR_DESCRIPTION);
    return Poner(p, "\r\n");
}

// The table is written into a buffer of its own and handed on when about this full. Built whole in
// one string and written at once instead, the table takes a whole run on 100 MB generated documents
// to a peak of 255 and 389 MiB, 2.7 and 4.1 times the input, against 126 and 133 MiB, 1.33 and 1.40
// times (guideline and outcome-heavy mix). In instructions that gained less than 5 % at 2 MB before
// the advice's round was added (113.3 against 109.2 million on the guideline mix, 136.4 against
// 132.3 on the outcome-heavy mix, callgrind).
constexpr std::size_t kTramoEscritura = std::size_t{256} << 10;

// The buffer that rows are written into, in place, and handed on when full.
class Tramo {
public:
    explicit Tramo(const std::function<bool(std::string_view)>& escribir) : escribir_(escribir) {}

    // Room for `bytes` more at the end, the full part handed on first; false when it is refused.
    bool Espacio(std::size_t bytes) {
        if (bytes <= capacidad_ - usado_) return true;
        if (usado_ > 0 && !Entregar()) return false;
        if (bytes > capacidad_) {
            // Grown for a row larger than the buffer; later rows then share the larger buffer.
            capacidad_ = std::max(bytes, kTramoEscritura);
            datos_.reset(new char[capacidad_]);
        }
        return true;
    }
    char* Fin() { return datos_.get() + usado_; }
    void Avanzar(char* fin) { usado_ = static_cast<std::size_t>(fin - datos_.get()); }
    bool Lleno() const { return usado_ >= kTramoEscritura; }
    bool Entregar() {
        const bool tomado = escribir_(std::string_view(datos_.get(), usado_));
        usado_ = 0;
        return tomado;
    }

private:
    const std::function<bool(std::string_view)>& escribir_;
    std::size_t capacidad_ = 0;
    std::size_t usado_ = 0;
    std::unique_ptr<char[]> datos_;
};

}  // namespace

bool EscribirCSV(const ListaRegistros& lista, const std::function<bool(std::string_view)>& escribir,
                 Codificacion codificacion) {
    // Each byte is one character in either encoding, so a piece cut anywhere converts alone.
    const std::function<bool(std::string_view)> enUtf8 = [&escribir](std::string_view bytes) {
        return escribir(Utf8DeWindows1252(bytes));
    };
    Tramo tramo(codificacion == Codificacion::Utf8 ? enUtf8 : escribir);
    if (!tramo.Espacio(kEncabezadoCSV.size() + 2)) return false;
    tramo.Avanzar(Poner(Poner(tramo.Fin(), kEncabezadoCSV), "\r\n"));
    for (std::size_t k = 0; k < lista.size(); ++k) {
        const VistaArea r = lista[k];
        if (!tramo.Espacio(CotaDeFila(r))) return false;
        tramo.Avanzar(PonerFila(tramo.Fin(), r));
        if (tramo.Lleno() && !tramo.Entregar()) return false;
    }
    return tramo.Entregar();
}

void AgregarColumnaCSV(std::string& fila, std::string_view texto, bool entreComillas) {
    if (!entreComillas && !NecesitaComillas(texto)) {
        fila += texto;
        return;
    }
    fila += '"';
    for (const char c : texto) {
        if (c == '"') fila += '"';
        fila += c;
    }
    fila += '"';
}

std::string_view CampoCSV(const VistaArea& r, std::size_t columna) {
    const std::string_view campos[] = {
        "0",  r.STR_KA,    r.STR_KU,     r.NUM_SEC,    r.COD_T,
        "en", r.COD_LEVEL, r.NUM_TIER_1, r.NUM_TIER_2, r.STR_DESCRIPTION};
    static_assert(std::size(campos) == std::size(kColumnasCSV));
    return columna < std::size(campos) ? campos[columna] : std::string_view();
}

}  // namespace ovrgen
