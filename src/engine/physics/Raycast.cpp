/*
 * Forwards ray queries to the engine's PhysicsWorld, which is looked up afresh on each call so
 * that no pointer to it is kept between calls; without a world, OnlookerRayBlocked answers false,
 * the same as a clear ray.
 */
#include "engine/physics/Raycast.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit> Raycast(Engine& engine, glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                  uint32_t layerMask) {
    PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
    if (!world) return std::nullopt;
    return world->Raycast(origin, dir, maxDistance, layerMask);
}

bool OnlookerRayBlocked(Engine& engine, glm::vec3 origin, glm::vec3 dir, float maxDistance, float within,
                        uint32_t layerMask) {
    PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
    return world && world->RayBlocked(origin, dir, maxDistance, within, layerMask);
}

}  // namespace engine
