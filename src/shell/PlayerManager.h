#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The registry through which Mireva and her vision ray reach the player body.
// The most recently created one is `instance`; it registers in its creation
// hook, so every set-up of the same load already sees it.
class PlayerManager : public engine::Component {
public:
    static PlayerManager* instance;
    engine::ObjectRef player;

    void Awake() override { instance = this; }
    void OnDestroy() override;
};

}  // namespace mireva
