/*
 * Turns the view by adding look input, a little per call. TurnTowards and TurnToHeading work out
 * how many degrees yaw and pitch are off, and Drag turns these errors into one eased, limited
 * step. A turn takes repeated calls until the answer is true.
 */
#include "autoplay/Thumb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"

namespace autoplay {

namespace {

// Brings a turn to the short way round: from -170 to 170 is 340, which becomes -20.
float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace

// Degrees from +z towards +x: facing +z is 0, facing +x is 90.
float Thumb::Yaw(const engine::GameObject& body) {
    glm::vec3 f = body.transform.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

float Thumb::Pitch(const engine::GameObject& camera) {
    glm::vec3 f = camera.transform.Forward();
    // Rounding may leave f.y slightly outside -1 to 1, where asin gives NaN.
    return glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
}

bool Thumb::TurnTowards(engine::Engine& engine, const glm::vec3& point, float tolerance) {
    engine::GameObject* body = index_.FindWithTag("Player");
    engine::GameObject* camera = index_.FindWithTag("MainCamera");
    if (!body || !camera) return false;
    glm::vec3 to = point - camera->transform.Position();
    float flat = std::sqrt(to.x * to.x + to.z * to.z);
    float yaw = glm::degrees(std::atan2(to.x, to.z));
    float pitch = glm::degrees(std::atan2(to.y, flat));
    // Yaw is compared with the body and pitch with the camera. Only yaw needs wrapping, as both
    // pitches lie between -90 and 90.
    return Drag(engine, Wrap(yaw - Yaw(*body)), pitch - Pitch(*camera), tolerance);
}

bool Thumb::TurnToHeading(engine::Engine& engine, float yaw, float pitch) {
    engine::GameObject* body = index_.FindWithTag("Player");
    engine::GameObject* camera = index_.FindWithTag("MainCamera");
    if (!body || !camera) return false;
    return Drag(engine, Wrap(yaw - Yaw(*body)), pitch - Pitch(*camera), 3.0f);
}

bool Thumb::Drag(engine::Engine& engine, float yawError, float pitchError, float tolerance) {
    engine::GameObject* body = index_.FindWithTag("Player");
    auto* controller = controller_.Of(body);
    if (!controller) return false;
    // A thumb slows as it nears what it aims at, and never outruns its top rate.
    const float step = kMaxTurnRate * engine.GetTime().fixedStep;
    // An error of 10 degrees asks for 3.5 and one of 2 for 0.7, each held within step either way.
    auto ease = [step](float error) { return std::clamp(error * 0.35f, -step, step); };
    // The lower bound keeps a sensitivity of zero from dividing by zero.
    const float sx = std::max(controller->mouseLook.XSensitivity, 1e-3f);
    const float sy = std::max(controller->mouseLook.YSensitivity, 1e-3f);
    engine.GetInput().AddLook({ease(yawError) / sx, ease(pitchError) / sy});
    // Judged by the errors from before this step, so the step just added shows only in a later
    // call.
    return std::abs(yawError) <= tolerance && std::abs(pitchError) <= tolerance;
}

}  // namespace autoplay
