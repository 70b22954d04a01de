#pragma once
#include <string>

namespace test {

// A 20x20 floor cut by a wall along z 0 with a 1.2 wide doorway at x 0, its
// door leaf hanging at the west jamb; with `farGap` the wall stops at x 7.
inline std::string DoorwayLevel(bool farGap) {
    std::string east = farGap ? R"([3.8, 1, 0], "components": [{"type": "BoxCollider", "size": [6.4, 2, 0.2]})"
                              : R"([5.3, 1, 0], "components": [{"type": "BoxCollider", "size": [9.4, 2, 0.2]})";
    return std::string(R"({"objects": [
    {"name": "Settings", "components": [{"type": "NavMeshSettings", "radius": 0.3, "height": 2, "climb": 0.4}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavMeshSource"}]},
    {"name": "WallWest", "position": [-5.3, 1, 0], "components": [{"type": "BoxCollider", "size": [9.4, 2, 0.2]}, {"type": "NavMeshSource", "walkable": false}]},
    {"name": "WallEast", "position": )") +
           east + R"(, {"type": "NavMeshSource", "walkable": false}]},
    {"name": "Door", "position": [-0.6, 0, 0], "components": [{"type": "NavDoorway", "center": [0.6, 1, 0], "size": [1.2, 2.2, 0.8]}]},
    {"name": "Ghost", "position": [0, 0, -5], "components": [{"type": "NavAgent", "speed": 3, "acceleration": 20, "radius": 0.3}]}]})";
}

}  // namespace test
