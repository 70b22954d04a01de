#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>

namespace engine {

class Engine;
class GameObject;

struct RaycastHit {
    GameObject* object;  // the body's object when the volume belongs to a Rigidbody, else the volume's own
    glm::vec3 point;
    float distance;
};

// A ray through the engine's PhysicsWorld (see PhysicsWorld::Raycast); nothing without one.
std::optional<RaycastHit> Raycast(Engine& engine, glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                  uint32_t layerMask = 0xFFFFFFFF);
// Whether a ray cast by an onlooker outside the game (a bot, a tool) meets a solid volume
// nearer than `within` (see PhysicsWorld::RayBlocked): it changes nothing and is left out
// of the trace, so a run with an onlooker traces as one without.
bool OnlookerRayBlocked(Engine& engine, glm::vec3 origin, glm::vec3 dir, float maxDistance, float within,
                        uint32_t layerMask = 0xFFFFFFFF);

}  // namespace engine
