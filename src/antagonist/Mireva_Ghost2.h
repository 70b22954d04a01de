#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Animator;
}

namespace mireva {

// The apparition that summons the patrolling Mireva. When the player walks
// into it the screen goes dark, the player is carried to the story director's
// `pos1`, the talismans appear, Mireva is created, the door "Puerta_02" opens
// and, 16 s after the touch, the player has control back; at 17 s the
// apparition is gone and the pause menu is available again.
class Mireva_Ghost2 : public engine::Component {
public:
    engine::ObjectRef gm;
    engine::ObjectRef FPSobj;
    engine::ObjectRef puerta01;

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::GameObject& other) override;

    void ATCMenu(bool opc, int seg);
    void ATCPlayer(bool opc, float seg);
    void Fade(bool opc, float seg);
    void Transportar(int opc, float seg);
    void ActivarTalismanes();
    void Desvancer(float seg);
    void ResetCamaraRot(float seg);
    void EnviarMusica(int opc, float seg);
    void DestruirOBj(float seg);
    void EnviarSubtitulo(int opc, float seg);
    void EnviarSonido(int opc, float seg);

    bool MirevaEv() const { return mirevaEv; }

private:
    engine::Routine RetrasoTransportar(int opc, float seg);
    engine::Routine RetrasoDesvancer(float seg);
    engine::Routine RetrasoResetCamara(float seg);
    engine::Routine RetrasoDestruir(float seg);

    // The door, looked up among every object, active or not: its section may be
    // switched off when the apparition is created.
    engine::GameObject* Puerta();

    engine::Animator* _animator = nullptr;
    bool mirevaEv = false;
    engine::ObjectRef player;
};

}  // namespace mireva
