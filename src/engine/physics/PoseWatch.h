#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;

// The local poses of a set of objects and of their ancestors, each object
// once, so that a step can tell cheaply whether any of them was moved,
// turned, scaled or re-parented.
class PoseWatch {
public:
    // Watches these objects (all alive) and their ancestors, given the engine's
    // count of re-parentings. An object watched before keeps the pose captured
    // then, so a move made just before the call is still noticed; objects no
    // longer listed are never touched again. While no object was re-parented,
    // the entries of the objects listed first last time, in the same order, are kept as they are.
    void Watch(const std::vector<const GameObject*>& objects, uint64_t reparentings);
    // Whether any watched object changed since it was captured, given the
    // engine's count of re-parentings: parents are compared only when it
    // changed since the last call that found nothing (local poses always).
    // Stops at the first change: an object cut off from a removed ancestor is met before it.
    bool AnyMoved(uint64_t reparentings);
    // Whether this object or one of its ancestors changed (or is not watched).
    bool Moved(const GameObject& object) const;

private:
    struct Entry {
        const GameObject* object;
        ObjectHandle handle;
        const GameObject* parent;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        bool anyNaN;  // in the captured pose: its bits equal to the pose's now do not make it the same
    };
    static Entry Capture(const GameObject& object);
    static bool Changed(const Entry& entry);
    static bool PoseChanged(const Entry& entry);
    const Entry* Find(ObjectHandle handle) const;

    // One object of the last Watch and how many entries there were once its chain was listed.
    struct Watched {
        const GameObject* object;
        ObjectHandle handle;
        size_t entriesEnd;
    };
    size_t KeptPrefix(const std::vector<const GameObject*>& objects, uint64_t reparentings) const;
    void List(const std::vector<const GameObject*>& objects, size_t from, std::vector<Entry>& entries,
              std::vector<size_t>& byHandle, std::vector<Watched>& watched);

    std::vector<Entry> entries_;  // in order of first appearance along the objects' chains
    std::vector<size_t> byHandle_;  // indices into entries_, sorted by handle
    // The lists being built by Watch, kept for their capacity (Watch runs whenever
    // the set of static volumes changes, during play too).
    std::vector<Entry> nextEntries_;
    std::vector<size_t> nextByHandle_;
    std::vector<Watched> watched_, nextWatched_;
    uint64_t reparentingsWatched_ = 0;  // at the last Watch
    uint64_t reparentingsSeen_ = UINT64_MAX;  // none seen yet: parents are compared
};

}  // namespace engine
