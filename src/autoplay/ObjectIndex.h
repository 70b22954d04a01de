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
// lookups a frame. Brought up to date only when an object was created or removed since,
// by the objects that came and went; names and tags are given at creation, so between
// two such changes it stays true. The objects it holds may be gone after a frame, and
// which are active may change when the engine steps: Refresh before looking anything up.
class ObjectIndex {
public:
    // With room for a game's objects (about a thousand at most), so that a frame grows no list.
    ObjectIndex();
    void Refresh(const engine::Engine& engine);
    // Bumped every time objects came or went.
    uint64_t Version() const { return version_; }

    // The first object of that name, shown or not.
    engine::GameObject* Known(std::string_view name) const;
    // The first active object of that name or tag, as the engine's own lookups give it;
    // the answer is kept until the next Refresh, where to look until objects come or go.
    engine::GameObject* FindByName(std::string_view name) const;
    engine::GameObject* FindWithTag(std::string_view tag) const;
    // Every object of that tag, active or not, in creation order.
    std::span<engine::GameObject* const> AllWithTag(std::string_view tag) const;

private:
    struct Entry {
        std::string_view key;
        uint32_t order;  // creation order: a number given as the object came
        engine::GameObject* object;
        bool operator<(const Entry& other) const {
            return key != other.key ? key < other.key : order < other.order;
        }
    };
    // The object list as last seen: each object's handle and order.
    struct Listed {
        engine::ObjectHandle handle;
        uint32_t order;
    };
    // The entries of objects gone leave, those of objects come join in their place.
    void Update(const std::vector<engine::GameObject*>& objects);
    void Merge(std::vector<Entry>& entries, std::vector<Entry>& joining);
    static std::span<const Entry> Range(const std::vector<Entry>& entries, std::string_view key);
    static engine::GameObject* FirstActive(std::span<const Entry> range);
    // A lookup's entries until objects come or go, and its answer until the next Refresh.
    struct Answer {
        std::string_view key;
        uint32_t first, last;
        engine::GameObject* object;
        bool fresh;
    };
    static engine::GameObject* Remembered(std::vector<Answer>& answers, const std::vector<Entry>& entries,
                                          std::string_view key);

    std::vector<Entry> byName_, byTag_;
    std::vector<engine::GameObject*> tagged_;  // byTag_'s objects, in its order
    std::vector<Listed> listed_;
    uint32_t nextOrder_ = 0;
    uint64_t version_ = 0;
    // Room for Update.
    std::vector<uint32_t> gone_;
    std::vector<Entry> joiningNames_, joiningTags_, merged_;
    mutable std::vector<Answer> byNameAnswers_, byTagAnswers_;
};

}  // namespace autoplay
