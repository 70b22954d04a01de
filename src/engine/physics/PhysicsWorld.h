#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/core/System.h"
#include "engine/physics/Raycast.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionWorld;

namespace engine {

class CharacterController;
class Collider;
class Engine;
class GameObject;
class Rigidbody;

// The Bullet world behind colliders, bodies and character controllers.
// Each physics step (frame step 5, after the components' FixedUpdate):
//   1. volumes and bodies that joined or left are placed
//   2. kinematic bodies and moving volumes take their objects' poses; a
//      static volume whose object moved becomes a moving one from then on
//   3. forces queued with AddForce are applied, the world steps, dynamic
//      bodies write their poses back to their objects
//   4. trigger contacts are compared with the previous step's and the
//      enters, then the exits, are delivered in order of volume creation
// Rays and character sweeps see the world as placed by the last step, plus
// any volume that joined since.
class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // Nearest solid volume along the ray on a layer of `layerMask`; trigger
    // volumes never stop a ray. An infinite length reaches kUnlimitedRay. Written
    // to the physics trace.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      uint32_t layerMask = 0xFFFFFFFF) const;
    static constexpr float kUnlimitedRay = 10000.0f;
    // Whether Raycast would find a hit nearer than `within`, told by the first such hit the
    // world meets rather than the nearest. An onlooker's question: never traced.
    bool RayBlocked(glm::vec3 origin, glm::vec3 direction, float maxDistance, float within,
                    uint32_t layerMask = 0xFFFFFFFF) const;

    void OnPhysics(Engine& engine, float dt) override;

    // ---- used by the physics components ----
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void BodyModeChanged(Rigidbody& body);
    Rigidbody* BodyOf(const Collider& collider) const;
    glm::vec3 VelocityOf(const Rigidbody& body) const;
    void Add(CharacterController& character);
    void Remove(CharacterController& character);
    // The controller's capsule in the world, and the worlds to sweep it
    // through: the world itself (its level mesh left out) and the level's boxes.
    btCollisionObject* CharacterObject(const CharacterController& character) const;
    btDiscreteDynamicsWorld& BulletWorld() const;
    btCollisionWorld& LevelBoxes() const;
    // Counts every change of the level's boxes and meshes.
    uint64_t LevelChanges() const;
    // Places whatever joined or left since the last step (before a query).
    void Prepare() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
