#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Animator;
}

namespace mireva {

// A still figure of Mireva that keeps turning to face the player. It belongs
// to the time after her defeat: one created while she is alive (the zones'
// one-off apparition) removes itself half a second later.
class Mireva_Ghost : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

    void EliminarOBJ(float seg);

private:
    engine::Routine RetrasoEliminar(float seg);

    engine::Animator* _animator = nullptr;
    engine::ObjectRef player;
};

// Turns `figure` about the vertical axis only, towards `target`'s x and z. Run
// after the animation, whose hovering would otherwise set the turn back.
void MirarAlJugador(engine::GameObject& figure, const engine::GameObject* target);

}  // namespace mireva
