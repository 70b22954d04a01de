/*
 * Converts an object's pose between local and world space by walking up the parent chain on every
 * call. Getters combine the parent's world value with the local one; setters apply the parent's
 * inverse and store only local fields. Without a parent the two spaces coincide.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

glm::vec3 Transform::Position() const {
    const GameObject* parent = owner_.Parent();
    if (!parent) return localPosition;
    return glm::vec3(parent->transform.WorldMatrix() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    const GameObject* parent = owner_.Parent();
    // Under an unturned, unscaled parent at x = 10, world x = 12 is stored as 2. The parent's
    // matrix must be invertible, so no zero scale above.
    localPosition = parent ? glm::vec3(glm::inverse(parent->transform.WorldMatrix()) * glm::vec4(world, 1.0f))
                           : world;
}

glm::quat Transform::Rotation() const {
    const GameObject* parent = owner_.Parent();
    return parent ? parent->transform.Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const GameObject* parent = owner_.Parent();
    localRotation = parent ? glm::normalize(glm::inverse(parent->transform.Rotation()) * world) : world;
}

// A point is scaled first, then rotated, then moved, so localScale stretches along the object's
// own axes.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
    const GameObject* parent = owner_.Parent();
    return parent ? parent->transform.WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    // Closer than a millionth of a unit there is no direction to normalize, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // An up nearly parallel to the view direction fixes no roll; with the default up, a target
    // straight overhead uses +Z instead.
    glm::vec3 upAxis = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
    // quatLookAt looks down -Z; our forward is +Z.
    SetRotation(glm::quatLookAtLH(dir, upAxis));
}

glm::quat EulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts on a vector first: Z, X, Y about fixed axes equals Y, X, Z about
    // the turning ones.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace engine
