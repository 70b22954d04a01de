#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavigationSystem;

// Walks its object over the navigation mesh towards a destination, turning
// to face where it goes. The object's position is the agent's feet on the
// mesh. A destination off the mesh or out of reach leads to the nearest
// reachable point. Switched off, it leaves its object where it is.
class NavAgent final : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;

    void OnEnable() override;
    void OnDisable() override;
    bool MovesItsObject() const override { return true; }

    void SetDestination(glm::vec3 destination);
    glm::vec3 Destination() const { return destination_; }
    void SetSpeed(float value);
    float Speed() const { return speed; }
    void Stop();
    void Resume();
    bool IsStopped() const { return stopped_; }
    // Length of the path still to walk; 0 without a destination.
    float RemainingDistance() const;
    // Puts the agent at the nearest point of the mesh to `position` at once.
    void Warp(glm::vec3 position);
    glm::vec3 Velocity() const;

private:
    friend class NavigationSystem;
    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;  // -1 while not on a mesh
    glm::vec3 destination_{0.0f};
    glm::vec3 requested_{0.0f};  // the destination last handed to the crowd
    uint64_t requestFrame_ = 0;
    bool hasDestination_ = false;
    bool requestPending_ = false;
    bool stopped_ = false;
};

}  // namespace engine
