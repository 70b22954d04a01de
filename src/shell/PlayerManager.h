#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The registry through which Mireva and her vision ray reach the player body.
// The most recently created one of an engine is its `instance`; it registers
// in its creation hook, so every set-up of the same load already sees it.
class PlayerManager : public engine::Component {
public:
    engine::ObjectRef player;

    // Null before one was created, or once its object is gone.
    static PlayerManager* instance(engine::Engine& engine) { return engine.Newest<PlayerManager>(); }
    void Awake() override { engine().SetNewest(*this); }
};

}  // namespace mireva
