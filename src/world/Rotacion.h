#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// On a prop: 3 s after it is created it freezes the player, then turns at a
// constant speed until it faces the way Mireva (tagged "Conejo") faces, and
// keeps following her. Without her it stands still.
class Rotacion : public engine::Component {
public:
    engine::ObjectRef target;  // Mireva, looked up every frame while turning
    bool fijar = false;        // turning
    float speed = 10.0f;       // degrees per second
    engine::ObjectRef gm;      // carries the body switch FPSPlayer; unset: the object tagged "Master"

    void Start() override;
    void Update() override;

private:
    engine::Routine Rotar(float seg);
};

}  // namespace mireva
