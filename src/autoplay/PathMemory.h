#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/nav/NavigationSystem.h"

namespace autoplay {

// The paths the bot asked the navigation for, by where their ends lie on the mesh, kept
// while the navigation's revision stands (no mesh made, no doorway shut or opened since):
// ends that lie as before (a heart floating a little higher) give the corners the query
// gave, without walking the mesh again. Its room is taken once; when full it keeps no more.
class PathMemory {
public:
    PathMemory();
    // NavigationSystem::FindPath's answer, from memory when the ends lie as before.
    bool FindPath(const engine::NavigationSystem& nav, const glm::vec3& from, const glm::vec3& to,
                  std::vector<glm::vec3>& corners);
    // Keeps no path asked before, its room kept.
    void Forget();

private:
    struct Path {
        engine::NavigationSystem::PathEnds ends;
        uint32_t first, count;  // its corners in corners_
        bool found;
    };
    static constexpr size_t kPaths = 512;
    static constexpr size_t kCorners = kPaths * 24;

    void Remember(const engine::NavigationSystem::PathEnds& ends, bool found, const std::vector<glm::vec3>& corners);

    std::vector<Path> paths_;
    std::vector<glm::vec3> corners_;
    const engine::NavigationSystem* nav_ = nullptr;
    uint64_t revision_ = 0;
};

}  // namespace autoplay
