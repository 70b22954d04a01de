#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// Mireva's sight: one ray from a child of her body towards the player, cast
// every frame while the player is inside her reach volume. The first time it
// meets the player during a switch-on she starts the chase.
class RaycastRadio final : public engine::Component {
public:
    float distanciaMax = 0.0f;
    std::string tagH;
    int hitLayer = 1;
    engine::ObjectRef target;
    bool onTrigger = false;

    void Start() override;
    void Update() override;

    void SetOnTrigger(bool valor);
    void PerseguirPlayer();
    void EfectosSonido(int opc);

    bool DetectadoPl() const { return detectadoPl; }

private:
    bool detectadoPl = false;
    engine::ObjectHandle ultimoVisto_;  // the log names each object once per run of hits on it
};

}  // namespace mireva
