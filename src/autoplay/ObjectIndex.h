#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace autoplay {

// The engine's objects by name and by tag, in creation order, for the bot's many
// lookups a frame. Built again only when an object was created or removed since;
// names and tags are given at creation, so between two such changes it stays true.
// The objects it holds may be gone after a frame: Refresh before looking anything up.
class ObjectIndex {
public:
    void Refresh(const engine::Engine& engine);
    // Bumped every time the index is built again.
    uint64_t Version() const { return version_; }

    // The first object of that name, shown or not.
    engine::GameObject* Known(std::string_view name) const;
    // The first active object of that name or tag, as the engine's own lookups give it.
    engine::GameObject* FindByName(std::string_view name) const;
    engine::GameObject* FindWithTag(std::string_view tag) const;
    // Every object of that tag, active or not, in creation order.
    std::span<engine::GameObject* const> AllWithTag(std::string_view tag) const;

private:
    struct Entry {
        std::string_view key;
        uint32_t order;
        engine::GameObject* object;
        bool operator<(const Entry& other) const {
            return key != other.key ? key < other.key : order < other.order;
        }
    };
    static std::span<const Entry> Range(const std::vector<Entry>& entries, std::string_view key);
    static engine::GameObject* FirstActive(std::span<const Entry> range);

    std::vector<Entry> byName_, byTag_;
    std::vector<engine::GameObject*> tagged_;  // byTag_'s objects, in its order
    // What the engine's object list was when last built: its length and its newest object.
    size_t count_ = 0;
    engine::ObjectHandle newest_;
    uint64_t version_ = 0;
    bool built_ = false;
};

}  // namespace autoplay
