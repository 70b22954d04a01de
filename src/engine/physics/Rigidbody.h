#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

enum class ForceMode { Force, Impulse, VelocityChange };

// A physics body carrying the solid volumes on its object and on children
// that have no body of their own. Kinematic bodies follow their object's
// transform every step; dynamic bodies move under gravity and contacts and
// write their pose back to their object.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    void OnEnable() override;
    void OnDisable() override;

    void SetKinematic(bool kinematic);
    bool IsKinematic() const { return isKinematic; }
    // Applied in the next physics step only, and only while the body is dynamic.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // Off: the body's volumes neither collide nor give trigger events nor stop rays.
    void SetDetectCollisions(bool detect);
    bool DetectCollisions() const { return detectCollisions_; }
    glm::vec3 Velocity() const;

private:
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool detectCollisions_ = true;
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 pendingImpulse_{0.0f};
    glm::vec3 pendingVelocityChange_{0.0f};
};

}  // namespace engine
