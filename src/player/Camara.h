#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class AudioSource;
class FirstPersonController;
}  // namespace engine

namespace mireva {

// The camera director on the main camera: at Mireva's kill it takes the view
// from the player, turns it towards her "MirevaCam" point and, 0.8 s into the
// turn, hands over to the jump-scare camera clip.
class Camara final : public engine::Component {
public:
    bool fijar = false;
    bool detenerRot = false;
    float speed = 0.0f;
    float dist = 0.0f;
    float minDist = 999999.0f;
    engine::ObjectRef fpc;  // the object carrying the player's first-person controller
    engine::ObjectRef player;
    engine::ObjectRef gm;

    void Start() override;
    void Update() override;

    void ATCPlayer(bool opc);
    void EjecutarCamara();
    void BorrarSubtitulos();
    void resetRotacion();
    void DetenerRotar() { detenerRot = true; }
    void Rotar() { ATCPlayer(false); }

private:
    engine::Routine Fijar();
    engine::Routine CamaraJS();

    engine::ObjectRef target;
    engine::AudioSource* au = nullptr;
    bool camaraIniciada_ = false;  // this turn's CamaraJS has been started
};

}  // namespace mireva
