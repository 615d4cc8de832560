// Fuzz target: the text primitives against their reference versions (tests/referencia), on
// arbitrary texts and base numbers. The input is read as a 4-byte base number, one byte that says
// where the rest splits into a text and a pattern, and the rest. Each primitive must give exactly
// the reference's result:
//
//   - Buscar, the literal search, and Reemplazar, the first-occurrence replacement;
//   - the huella skip: a pattern that occurs in the text is never ruled out by it;
//   - EliminarNumeros, alone and as three chained passes on one text, as an outcome's description
//     is stripped.
//
// A difference ends the run with abort(), so libFuzzer keeps the input. Built with
// OVRGEN_FUZZ_REPLAY defined it replays the files named on its command line instead.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "eliminar_numeros.h"
#include "huella.h"
#include "promesas.h"
#include "referencia.h"
#include "reproduccion.h"
#include "utilidades_texto.h"

namespace {

// The number stripping costs a few passes over the text per candidate; longer texts add nothing.
constexpr std::size_t kMaxEntrada = 4096;

void Revisar(std::int32_t base, std::string_view texto, std::string_view patron) {
    Exigir(ovrgen::Buscar(texto, patron) == referencia::Buscar(texto, patron),
           "Buscar finds what the plain search finds");
    const std::string_view destino = patron.substr(patron.size() / 2);
    const std::string_view origen = patron.substr(0, patron.size() / 2);
    Exigir(ovrgen::Reemplazar(std::string(texto), origen, destino) ==
               referencia::Reemplazar(std::string(texto), origen, destino),
           "Reemplazar replaces as the plain replacement does");
    Exigir(texto.find(patron) == std::string_view::npos ||
               ovrgen::PuedeContener(ovrgen::HuellaDe(texto), ovrgen::HuellaDe(patron)),
           "the huella never rules out a pattern that occurs");

    Exigir(ovrgen::EliminarNumeros(std::string(texto), base) ==
               referencia::EliminarNumeros(std::string(texto), base),
           "EliminarNumeros strips as the plain stripping does");
    // Three chained passes, the way an outcome's description is stripped: twice with base 1, then
    // with the unit's base.
    std::string rapido(texto);
    std::string referida(texto);
    for (const std::int32_t b : {std::int32_t{1}, std::int32_t{1}, base}) {
        rapido = ovrgen::EliminarNumeros(rapido, b);
        referida = referencia::EliminarNumeros(std::move(referida), b);
        Exigir(rapido == referida,
               "chained passes that share the runs strip as the reference does");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    if (tamano < 5 || tamano > kMaxEntrada) return 0;
    std::uint32_t crudo;
    std::memcpy(&crudo, datos, 4);
    const auto base = static_cast<std::int32_t>(crudo);
    const std::string_view resto(reinterpret_cast<const char*>(datos) + 5, tamano - 5);
    const std::size_t corte = resto.empty() ? 0 : datos[4] % (resto.size() + 1);
    Revisar(base, resto.substr(0, corte), resto.substr(corte));
    return 0;
}

#ifdef OVRGEN_FUZZ_REPLAY
int main(int argc, char** argv) { return ReproducirArchivos(argc, argv, "every reference agreed"); }
#endif
