/*
 * Runs the song track through routines that wait, check that there is a source and hand its volume
 * to the shared ramps. The callbacks given to the ramps finish the work: Sonar sets the playing
 * volume and starts the clip, and the stop callback empties the track. Both report slot_ in the
 * trace.
 */
#include "audio/Musica.h"

#include "audio/FuentesAudio.h"
#include "engine/core/Engine.h"

namespace mireva {

void Musica::Awake() {
    au = gameObject().GetComponent<engine::AudioSource>();
    if (!au) {
        Fault("no audio source for the song track");
        return;
    }
    au->volume = 0.5f;
}

const engine::AudioClipRef* Musica::Cancion(int opc) const {
    const std::array<const engine::AudioClipRef*, 5> slots = {&cancion_01, &cancion_02, &cancion_03, &cancion_04,
                                                             &cancion_05};
    return opc >= 0 && opc < 5 ? slots[size_t(opc)] : nullptr;
}

void Musica::Sonar(float volume) {
    au->volume = volume;
    au->Play();
    engine().GetTrace().Emit("song", {{"slot", slot_}, {"action", "start"}});
}

engine::Routine Musica::ReproducirCancion(int opc, float seg) {
    co_await Wait(seg);
    if (!au) co_return;
    // A number outside 0 to 4 keeps the present clip and slot_, and the ramp below then plays that
    // clip.
    if (const engine::AudioClipRef* song = Cancion(opc)) {
        au->clip = *song;
        slot_ = opc;
    }
    StartRoutine(Subir(*au, 1.0f, [this] { Sonar(0.5f); }));
}

engine::Routine Musica::DetenerAudio(float seg) {
    co_await Wait(seg);
    if (!au) co_return;
    StartRoutine(Apagar(*au, [this] {
        au->clip = {};
        engine().GetTrace().Emit("song", {{"slot", slot_}, {"action", "stop"}});
        // Reset after the trace, which names the slot that stopped.
        slot_ = -1;
    }));
}

engine::Routine Musica::SubirVolumen() {
    co_await Wait(tiempo);
    if (!au) co_return;
    StartRoutine(Subir(*au, 1.0f, [this] { Sonar(0.6f); }));
}

}  // namespace mireva
