#pragma once
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class AudioSource;
}

namespace mireva {

// A talisman laid on the floor: goes off once under a Mireva who is not
// immune, plays its blast, shows its effect for 1.5 s and reports one hit.
class Mina final : public engine::Component {
public:
    engine::ObjectRef pe;
    engine::ObjectRef gm;
    engine::AudioClipRef explosion;

    void Start() override;
    void OnTriggerEnter(engine::GameObject& other) override;

    bool Activada() const { return activada; }

private:
    engine::Routine ApagarPe();

    bool activada = false;
    std::vector<engine::AudioSource*> au;
};

}  // namespace mireva
