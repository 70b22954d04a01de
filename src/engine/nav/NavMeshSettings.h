#pragma once
#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

class NavigationSystem;

// The agent values the scene's navigation mesh is built for (one per scene;
// the most recently enabled one counts).
class NavMeshSettings : public Component {
public:
    float radius = 0.3f;
    float height = 2.0f;
    float climb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.2f;

    NavMeshParams Params() const { return {radius, height, climb, maxSlope, cellSize}; }

    void OnEnable() override;
    void OnDisable() override;

private:
    NavigationSystem* system_ = nullptr;
};

}  // namespace engine
