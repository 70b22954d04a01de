#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "shell/CachedComponent.h"
#include "autoplay/ObjectIndex.h"

namespace engine {
class Engine;
}
namespace mireva {
class ConejoPatrol;
}

namespace autoplay {

// What the player's eyes tell of Mireva: she counts as seen only while she
// stands in the view's field and nothing solid lies between the camera and
// her, and the bot knows it only a reaction time later.
class Sighting {
public:
    static constexpr double kReaction = 0.25;
    static constexpr float kHalfField = 60.0f;  // degrees either side of the view
    static constexpr float kRange = 30.0f;

    explicit Sighting(const ObjectIndex& index) : index_(index) {}

    // Looks once this frame.
    void Look(engine::Engine& engine);
    // Where she was last seen (known after the reaction time), and how long ago.
    std::optional<glm::vec3> LastSeen() const { return known_; }
    double SeenAgo(double now) const { return known_ ? now - knownAt_ : 1e9; }
    void Forget() { known_.reset(), pending_.reset(); }

private:
    bool Visible(engine::Engine& engine, glm::vec3& where);

    const ObjectIndex& index_;
    mireva::CachedComponent<mireva::ConejoPatrol> patrol_;
    std::optional<glm::vec3> pending_;  // seen, not yet reacted to
    double pendingSince_ = 0.0;
    std::optional<glm::vec3> known_;
    double knownAt_ = 0.0;
};

}  // namespace autoplay
