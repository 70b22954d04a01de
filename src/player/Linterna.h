#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The flashlight: keeps its world offset from the main camera and turns after
// the view with a lag, so the beam trails the player's look.
class Linterna : public engine::Component {
public:
    float speed = 3.0f;

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 vectOffOn{0.0f};
    engine::ObjectRef seguir;
};

}  // namespace mireva
