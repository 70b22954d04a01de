#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace mireva {

// The two looping background channels: audio sources 2 (request 0) and 3
// (request 1) of the game master object.
class MusicaBG : public engine::Component {
public:
    std::vector<engine::AudioSource*> au;  // every audio source of the object, in order

    void Awake() override;

    void RecibirMusica(int opc, int seg) { StartRoutine(ReproducirMusica(opc, seg)); }
    void DetenerMusica(int opc, int seg) { StartRoutine(DetenerAudio(opc, seg)); }
    void Pausar(int opc);
    void Reanudar(int opc);

    engine::Routine ReproducirMusica(int opc, int seg);
    engine::Routine SubirVolumen(int opc, float vol);
    engine::Routine DetenerAudio(int opc, int seg);

private:
    // Audio source number `index`, or null after a content fault.
    engine::AudioSource* Canal(int index) const;
    void Traza(int index, const char* action);
};

}  // namespace mireva
