#pragma once
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace mireva {

// Numbered one-shot sounds on the effects source (audio source 1 of the game
// master object). The numbers are indices into `sonidos`.
class EfectosSonido : public engine::Component {
public:
    std::vector<engine::AudioSource*> au;  // every audio source of the object, in order
    std::vector<engine::AudioClipRef> sonidos = std::vector<engine::AudioClipRef>(8);

    void Awake() override;

    // Plays clip `opc` once on top of whatever the effects source plays;
    // a number outside the clip list is a content fault.
    void ReproducirSonido(int opc);
    // For content: after `seg` seconds fades source `opc` out at 0.5 per second, then stops it.
    void DetenerSonido(int opc, int seg) { StartRoutine(BajarYDetener(opc, seg)); }
    // For content: a frame later raises source `opc` to the effects volume 0.5 and plays it.
    void SubirVolumen(int opc, float valor) { StartRoutine(SubirYTocar(opc, valor)); }

private:
    engine::AudioSource* Fuente(int index) const;
    engine::Routine BajarYDetener(int opc, int seg);
    engine::Routine SubirYTocar(int opc, float valor);
};

}  // namespace mireva
