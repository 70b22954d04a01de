/*
 * Keeps the pickup counts, traces each new count and answers it with sounds, subtitles and story
 * steps sent through `gm`. SetItems changes the count first and only then calls the helpers,
 * because SubtituloInicial and EnviarEventoFinal read the stored count to decide whether to act.
 */
#include "world/Inventario.h"

#include "engine/core/Engine.h"
#include "shell/DelayedCommands.h"
#include "world/Eventos.h"

namespace mireva {

namespace {
constexpr int kSonidoRecogida = 1;
constexpr int kSonidoCorazon = 13;
constexpr int kSubtituloCassettes = 7;
constexpr int kSubtituloCorazones = 9;
}  // namespace

void Inventario::SetItems(int item) {
    switch (item) {
        case kCassette:
            ++vhs;
            Anunciar(kCassette, vhs);
            EnviarSonido(kSonidoRecogida);
            EnviarSubtitulo(kSubtituloCassettes);
            break;
        case kLlave:
            llave = true;
            // The key is a flag, not a count: taking it again still traces 1.
            Anunciar(kLlave, 1);
            EnviarSonido(kSonidoRecogida);
            break;
        case kTalisman:
            ++talismanes;
            Anunciar(kTalisman, talismanes);
            SubtituloInicial();
            EnviarSonido(kSonidoRecogida);
            break;
        case kCorazon:
            ++corazones;
            Anunciar(kCorazon, corazones);
            EnviarSonido(kSonidoCorazon);
            EnviarSubtitulo(kSubtituloCorazones);
            // Must follow the increment: the 54th heart has to be counted already when the total
            // is compared.
            EnviarEventoFinal();
            break;
        default:
            break;
    }
}

// Leaves the button as it is, even when the count falls to 0; hiding it belongs to
// ResetearTalismanes.
void Inventario::RestarTalismanes() {
    --talismanes;
    Anunciar(kTalisman, talismanes);
}

void Inventario::ResetearTalismanes() {
    talismanes = 0;
    Anunciar(kTalisman, talismanes);
    if (talismanBtn) talismanBtn->SetActive(false);
    else Fault("no talisman button (talismanBtn)");
    BorrarSubs();
}

void Inventario::ResetearCorazones() {
    corazones = 0;
    Anunciar(kCorazon, corazones);
    BorrarSubs();
}

void Inventario::BorrarSubs() {
    Comandos::BorrarSubs(*this, Destino::Referencia(gm));
}

// Acts on a count of exactly 1: the first talisman shows the button, the second returns early.
// After a reset to 0 the next pickup shows it again.
void Inventario::SubtituloInicial() {
    if (talismanes != 1) return;
    if (talismanBtn) talismanBtn->SetActive(true);
    else Fault("no talisman button (talismanBtn)");
}

void Inventario::EnviarEventoFinal() {
    // Equality rather than a minimum: heart 53 does nothing, heart 54 starts the ending, and a
    // 55th would not start it twice.
    if (corazones != kCorazonesFinales) return;
    auto* eventos = Need<Eventos>(gm.get());
    if (!eventos) return;
    eventos->TerminarJuego();
    // Reached only when the director was found, so without it the hearts object is not hidden.
    StartRoutine(QuitarCorazones());
}

engine::Routine Inventario::QuitarCorazones() {
    co_await Wait(2.0);
    // Tested after the wait, since the reference may have changed during those two seconds.
    if (corazonesObj) corazonesObj->SetActive(false);
    else Fault("no hearts object (corazonesObj)");
}

void Inventario::EnviarSonido(int opc) {
    Comandos::EnviarSonido(*this, Destino::Referencia(gm), opc);
}

void Inventario::EnviarSubtitulo(int opc) {
    Comandos::EnviarSubtitulo(*this, Destino::Referencia(gm), opc);
}

void Inventario::Anunciar(int item, int count) {
    engine().GetTrace().Emit("inventory", {{"item", item}, {"count", count}});
}

}  // namespace mireva
