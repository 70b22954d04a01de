#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

class NavigationSystem;

// The doorway a door leaf shuts, on the navigation mesh: agents path through it
// while the leaf stands turned more than `openAngle` degrees from where it was
// when enabled (shut), and round it, or only up to it, while it is shut. The
// doorway is the box `center`/`size` in the leaf's frame as it was then; its
// floor becomes polygons of its own when the mesh is made.
class NavDoorway : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float openAngle = 20.0f;

    void OnEnable() override;
    void OnDisable() override;

    // The doorway's box in world space, round the shut leaf.
    NavBox Box() const { return box_; }
    // The leaf stands turned away from its shut pose.
    bool Open() const;

private:
    friend class NavigationSystem;
    NavigationSystem* system_ = nullptr;
    NavBox box_;
    glm::quat shut_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<uint64_t> polys_;  // the mesh's polygons in the box, found when it is made
    bool closedOnMesh_ = false;    // what the polygons' flags say now
};

}  // namespace engine
