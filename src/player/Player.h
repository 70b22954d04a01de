#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// Whether the player is alive: false from the moment Mireva catches them
// until they are put back into play.
class Player final : public engine::Component {
public:
    engine::ObjectRef FPSobj;  // the object tagged "Player", taken at creation
    engine::ObjectRef cam;
    engine::ObjectRef gm;
    bool perseguido = false;
    bool vivo = true;
    bool fijar = false;
    bool rotE = false;
    bool detenerRot = false;
    engine::ObjectRef target;
    float speed = 0.0f;

    void Start() override;
    // With physics detail in the trace: the body's position and the view, once a second.
    void LateUpdate() override;
    void ResetearEstado();
    void JumpScare() { vivo = false; }
    void SetEstado() { vivo = false; }
    void RecibirEstado() { vivo = false; }
    void ResetearCamara();

private:
    double siguientePose_ = 0.0;  // game time of the next pose in the trace
};

}  // namespace mireva
