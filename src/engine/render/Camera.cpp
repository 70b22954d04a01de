#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
    // The inverse of the camera's pose; its scale never reaches the view.
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Left-handed: +Z into the screen, so +X stays on the right.
    float vertical = glm::radians(fieldOfView);
    if (aspect < 1.0f) vertical = 2.0f * std::atan(std::tan(vertical / 2.0f) / aspect);
    return glm::perspectiveLH_NO(vertical, aspect, near, far);
}

}  // namespace engine
