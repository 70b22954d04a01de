/*
 * Starts, pauses, resumes and fades out background channels. A start request is 0 or 1 and is
 * turned into a source index; the other methods take that index directly, so the channel started
 * with request 0 is paused or stopped with 2. Canal checks an index against the list built in
 * Awake, which must have run first.
 */
#include "audio/MusicaBG.h"

#include "audio/FuentesAudio.h"
#include "engine/core/Engine.h"

namespace mireva {

void MusicaBG::Awake() { au = FuentesAudio(gameObject()); }

engine::AudioSource* MusicaBG::Canal(int index) const {
    if (index >= 0 && size_t(index) < au.size()) return au[size_t(index)];
    Fault("no audio source number " + std::to_string(index) + " (the object has " + std::to_string(au.size()) + ")");
    return nullptr;
}

void MusicaBG::Traza(int index, const char* action) {
    engine().GetTrace().Emit("background", {{"source", index}, {"action", action}});
}

void MusicaBG::Pausar(int opc) {
    if (engine::AudioSource* channel = Canal(opc)) {
        channel->Pause();
        Traza(opc, "pause");
    }
}

void MusicaBG::Reanudar(int opc) {
    if (engine::AudioSource* channel = Canal(opc)) {
        channel->UnPause();
        Traza(opc, "resume");
    }
}

engine::Routine MusicaBG::ReproducirMusica(int opc, int seg) {
    co_await Wait(seg);
    // A request other than 0 or 1 ends the routine without a fault.
    int index = opc == 0 ? 2 : opc == 1 ? 3 : -1;
    if (index < 0) co_return;
    engine::AudioSource* channel = Canal(index);
    if (!channel) co_return;
    // The last argument is the volume the channel settles at once the ramp has passed 1.0: 0.5 for
    // request 0 and 0.3 for request 1.
    StartRoutine(SubirVolumen(index, opc == 0 ? 0.5f : 0.3f));
    channel->Play();
    Traza(index, "start");
}

engine::Routine MusicaBG::SubirVolumen(int opc, float vol) {
    co_await Wait(0);
    engine::AudioSource* channel = Canal(opc);
    if (!channel) co_return;
    // The channel is found again by its number: a smaller capture that std::function keeps without allocating.
    StartRoutine(Subir(*channel, 1.0f, [this, opc, vol] {
        // Canal accepted this number before the ramp began, and the list is filled only in Awake,
        // so the index still holds.
        engine::AudioSource* raised = au[size_t(opc)];
        raised->volume = vol;
        raised->Play();
        Traza(opc, "start");
    }));
}

engine::Routine MusicaBG::DetenerAudio(int opc, int seg) {
    co_await Wait(seg);
    if (engine::AudioSource* channel = Canal(opc)) StartRoutine(Apagar(*channel, [this, opc] { Traza(opc, "stop"); }));
}

}  // namespace mireva
