#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Animator;
}

namespace mireva {

// A heart of the last phase: it beats and turns from its creation, and the
// player takes it by walking into it (once, whatever the contacts).
class Corazon final : public engine::Component {
public:
    bool onTrigger = false;  // no behaviour reads it
    bool eliminada = false;
    engine::ObjectRef gm;

    void Start() override;
    void OnTriggerEnter(engine::GameObject& other) override;

private:
    engine::Animator* _animator = nullptr;
};

}  // namespace mireva
