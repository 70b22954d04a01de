#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The arcade start on the level's object tagged "ESArc": the first time it
// comes into play it hands the body to the player, brings the screen up,
// starts the level's song and shows Spanish players the Spanish poster. In
// the heart phase it switches the second arcade machines on.
class Arcade : public engine::Component {
public:
    engine::ObjectRef gm;
    engine::ObjectRef poster;    // carries a SetMaterial whose material is the Spanish picture
    engine::ObjectRef arcades2;  // the second machines, inactive until the heart phase

    void Start() override;

    void ActivarArcades2();
    void CambiarMaterial();

private:
    engine::Routine IniciarPlayer(float seg);
    engine::Routine Aclarar(float seg, float fSeg);
};

}  // namespace mireva
