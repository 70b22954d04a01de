#pragma once
#include <glm/glm.hpp>

#include "shell/CachedComponent.h"
#include "autoplay/ObjectIndex.h"

namespace engine {
class Engine;
class FirstPersonController;
class GameObject;
}  // namespace engine

namespace autoplay {

// The bot's thumb on the look field: turns the view towards a point no faster
// than a thumb drags, by look input alone (pixels this frame, y up).
class Thumb {
public:
    // Degrees a second the thumb turns the view at most.
    static constexpr float kMaxTurnRate = 240.0f;

    explicit Thumb(const ObjectIndex& index) : index_(index) {}

    // Drags the look field towards `point`; true when the view is on it within `tolerance` degrees.
    bool TurnTowards(engine::Engine& engine, const glm::vec3& point, float tolerance);
    // Drags towards a level gaze along the heading `yaw` (degrees, 0 along +z, 90 along +x).
    bool TurnToHeading(engine::Engine& engine, float yaw, float pitch);

    // The view's heading and pitch in degrees, as the player's camera has them.
    static float Yaw(const engine::GameObject& body);
    static float Pitch(const engine::GameObject& camera);

private:
    bool Drag(engine::Engine& engine, float yawError, float pitchError, float tolerance);

    const ObjectIndex& index_;
    mireva::CachedComponent<engine::FirstPersonController> controller_;
};

}  // namespace autoplay
