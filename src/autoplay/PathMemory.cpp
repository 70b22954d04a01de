/*
 * Answers path queries from a store of earlier ones, matched by where their ends lie on the mesh.
 * FindPath empties the store when the navigation or its revision has changed, then looks for the
 * same ends, and only when none match runs the search and hands the result to Remember. All
 * corners share one list, in which each path marks its run.
 */
#include "autoplay/PathMemory.h"

#include <cstring>

namespace autoplay {

namespace {

// The very same point, to the bit.
bool Same(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Same(const engine::NavigationSystem::PathEnds& a, const engine::NavigationSystem::PathEnds& b) {
    return a.start == b.start && a.end == b.end && Same(a.from, b.from) && Same(a.to, b.to);
}

}  // namespace

PathMemory::PathMemory() {
    paths_.reserve(kPaths);
    corners_.reserve(kCorners);
}

bool PathMemory::FindPath(const engine::NavigationSystem& nav, const glm::vec3& from, const glm::vec3& to,
                          std::vector<glm::vec3>& corners) {
    if (&nav != nav_ || nav.Revision() != revision_) {
        Forget();
        nav_ = &nav;
        revision_ = nav.Revision();
    }
    corners.clear();
    engine::NavigationSystem::PathEnds ends;
    // Ends that cannot be placed leave corners empty, and nothing is remembered.
    if (!nav.FindEnds(from, to, ends)) return false;
    for (const Path& path : paths_)
        if (Same(path.ends, ends)) {
            corners.assign(corners_.begin() + path.first, corners_.begin() + path.first + path.count);
            // Failed searches are remembered as well, so a match alone does not mean a path.
            return path.found;
        }
    bool found = nav.FindPath(ends, corners);
    Remember(ends, found, corners);
    return found;
}

void PathMemory::Forget() {
    paths_.clear();
    corners_.clear();
}

void PathMemory::Remember(const engine::NavigationSystem::PathEnds& ends, bool found,
                          const std::vector<glm::vec3>& corners) {
    // A path too long for the room left is skipped, while a shorter one may still fit later.
    if (paths_.size() == kPaths || corners_.size() + corners.size() > kCorners) return;
    paths_.push_back({ends, uint32_t(corners_.size()), uint32_t(corners.size()), found});
    corners_.insert(corners_.end(), corners.begin(), corners.end());
}

}  // namespace autoplay
