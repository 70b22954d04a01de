/*
 * Plays numbered clips over one another on audio source 1 and runs delayed fades on the sources of
 * the same object. Awake collects the list that Fuente hands out by index, so it must run before
 * the other calls. A fade takes two routines: the first waits and looks up its source, then starts
 * the shared ramp that moves the volume.
 */
#include "audio/EfectosSonido.h"

#include "audio/FuentesAudio.h"
#include "engine/core/Engine.h"

namespace mireva {

namespace {
constexpr int kEfectos = 1;           // the effects source of the game master object
constexpr float kVolumenEfectos = 0.5f;
}  // namespace

void EfectosSonido::Awake() {
    au = FuentesAudio(gameObject());
    if (engine::AudioSource* effects = Fuente(kEfectos)) effects->volume = kVolumenEfectos;
}

engine::AudioSource* EfectosSonido::Fuente(int index) const {
    if (index >= 0 && size_t(index) < au.size()) return au[size_t(index)];
    Fault("no audio source number " + std::to_string(index) + " (the object has " + std::to_string(au.size()) + ")");
    return nullptr;
}

void EfectosSonido::ReproducirSonido(int opc) {
    if (opc < 0 || size_t(opc) >= sonidos.size()) {
        Fault("sound number " + std::to_string(opc) + " is outside the clip list (" +
              std::to_string(sonidos.size()) + " clips)");
        return;
    }
    engine::AudioSource* effects = Fuente(kEfectos);
    if (!effects) return;
    effects->PlayOneShot(sonidos[size_t(opc)]);
    engine().GetTrace().Emit("sound", {{"number", opc}});
}

engine::Routine EfectosSonido::BajarYDetener(int opc, int seg) {
    co_await Wait(seg);
    if (engine::AudioSource* source = Fuente(opc)) StartRoutine(Apagar(*source));
}

// `valor` is not a target: the effects volume is always 0.5.
engine::Routine EfectosSonido::SubirYTocar(int opc, float /*valor*/) {
    co_await Wait(0);
    engine::AudioSource* source = Fuente(opc);
    if (!source) co_return;
    // The ramp overshoots: a frame of 1/60 second adds about 1.67, so the callback sets 0.5 before
    // Play. A source already at 0.5 or louder skips the ramp and plays at once.
    StartRoutine(Subir(*source, kVolumenEfectos, [source] {
        source->volume = kVolumenEfectos;
        source->Play();
    }));
}

}  // namespace mireva
