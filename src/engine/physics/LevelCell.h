#pragma once

namespace engine {

// One mesh of the merged level: a square cell of the ground plan and which of
// its meshes, the first one built or the later joiners'.
struct LevelCell {
    int x = 0, z = 0;
    bool late = false;
    auto operator<=>(const LevelCell&) const = default;
};

}  // namespace engine
