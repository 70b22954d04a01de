#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// The view: the renderer looks through the Camera of the object tagged
// "MainCamera", from its world position along its forward axis (+Z), with +X
// to the right of the screen and +Y up.
class Camera : public Component {
public:
    // Vertical, degrees, on a screen wider than high; on a taller one (a phone
    // held upright) it widens so the view is still this wide across.
    float fieldOfView = 60.0f;
    float near = 0.1f;
    float far = 200.0f;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace engine
