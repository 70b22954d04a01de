#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Local pose of an object relative to its parent; world values are derived
// from the parent chain on demand, so re-parenting never leaves stale caches.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;

    glm::vec3 Forward() const;  // +Z of the object in world space
    glm::vec3 Right() const;    // +X
    glm::vec3 Up() const;       // +Y
    // Turns the object so that its forward axis points at `target`.
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

private:
    GameObject& owner_;
};

// Euler angles in degrees (applied Y, then X, then Z) to a rotation.
glm::quat EulerDegrees(const glm::vec3& degrees);

}  // namespace engine
