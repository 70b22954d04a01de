/*
 * Measures a door leaf when it is enabled and later tells whether it has turned far enough to
 * count as open. The enabled pose is the reference for both the box and the angle, so the leaf
 * must be shut at that moment.
 */
#include "engine/nav/NavDoorway.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavDoorway::OnEnable() {
    shut_ = transform().localRotation;
    glm::mat4 world = transform().WorldMatrix();
    box_.min = glm::vec3(std::numeric_limits<float>::max());
    box_.max = glm::vec3(-std::numeric_limits<float>::max());
    // Bits 0, 1 and 2 of the corner number choose the side on x, y and z: corner 5 is (+, -, +). A
    // turned leaf thus gets the upright box round all eight corners.
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        glm::vec3 at = glm::vec3(world * glm::vec4(center + sign * size, 1.0f));
        box_.min = glm::min(box_.min, at);
        box_.max = glm::max(box_.max, at);
    }
    system_ = engine().GetSystem<NavigationSystem>();
    if (system_) system_->Add(*this);
}

void NavDoorway::OnDisable() {
    if (system_) system_->Remove(*this);
}

bool NavDoorway::Open() const {
    // A quaternion and its negative are the same rotation, hence the absolute value; the clamp
    // keeps rounding from pushing acos out of its range. A turn of 20 degrees gives a dot of cos
    // 10, about 0.985.
    float turned = 2.0f * std::acos(std::clamp(std::abs(glm::dot(transform().localRotation, shut_)), 0.0f, 1.0f));
    return glm::degrees(turned) > openAngle;
}

}  // namespace engine
