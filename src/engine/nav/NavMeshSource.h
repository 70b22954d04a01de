#pragma once
#include "engine/core/Component.h"

namespace engine {

class NavigationSystem;

// Feeds the colliders of its object and of its descendants to the navigation
// mesh: as floor (`walkable`) or as obstacles no agent stands on.
class NavMeshSource final : public Component {
public:
    bool walkable = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    NavigationSystem* system_ = nullptr;
};

}  // namespace engine
