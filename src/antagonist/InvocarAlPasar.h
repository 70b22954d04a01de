#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// On a trigger volume of the level: the first time the player (tagged
// "Player") walks into it, the spawner `spawner` creates scare `opc`. Content
// chooses where: places a player passes, away from where they must walk.
class InvocarAlPasar : public engine::Component {
public:
    engine::ObjectRef spawner;  // carries SpawnObj
    int opc = 0;
    bool usado = false;         // it acts once

    void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace mireva
