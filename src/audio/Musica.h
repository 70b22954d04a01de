#pragma once
#include <array>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace mireva {

// The song track: one of five song slots at a time on the object's first
// audio source. Every start and stop waits first and then ramps the volume
// frame by frame; the routines never cancel each other, so a fade-out still
// running when a new song starts ends the new song too.
class Musica : public engine::Component {
public:
    engine::AudioClipRef cancion_01, cancion_02, cancion_03, cancion_04, cancion_05;
    engine::AudioSource* au = nullptr;
    float tiempo = 0.0f;  // wait before SubirVolumen

    void Awake() override;

    void ReproducirMusica(int opc, float seg) { StartRoutine(ReproducirCancion(opc, seg)); }
    void DetenerMusica(float seg) { StartRoutine(DetenerAudio(seg)); }
    void SubirVolumenOp() { StartRoutine(SubirVolumen()); }

    engine::Routine ReproducirCancion(int opc, float seg);
    engine::Routine DetenerAudio(float seg);
    engine::Routine SubirVolumen();

private:
    const engine::AudioClipRef* Cancion(int opc) const;
    void Sonar(float volume);

    int slot_ = -1;  // slot of the clip on the track, -1 when none
};

}  // namespace mireva
