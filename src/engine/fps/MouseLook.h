#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "engine/core/Registry.h"

namespace engine {

class Transform;

// The look module of the first-person controller: turns the body about the
// vertical axis and tilts the camera about its horizontal axis from the look
// input of this frame, in degrees per unit of input (one pixel of drag).
class MouseLook {
public:
    glm::vec2 LookAxes{0.0f};  // x turns the body, y tilts the camera (up positive)
    float XSensitivity = 2.0f;
    float YSensitivity = 2.0f;
    bool clampVerticalRotation = true;
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
    bool smooth = false;
    float smoothTime = 5.0f;

    glm::quat m_CharacterTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat m_CameraTargetRot{1.0f, 0.0f, 0.0f, 0.0f};

    // Takes both targets from the current local rotations.
    void Init(const Transform& character, const Transform& camera);
    // One look step: moves the targets by LookAxes and writes the local rotations.
    void LookRotation(Transform& character, Transform& camera, float deltaTime);

private:
    glm::quat ClampRotationAroundXAxis(glm::quat q) const;
};

// Content form: {"XSensitivity": 2, "YSensitivity": 2, "clampVerticalRotation": true,
// "MinimumX": -90, "MaximumX": 90, "smooth": false, "smoothTime": 5}, every key optional.
template <>
struct FieldCodec<MouseLook> {
    static constexpr const char* kKind = "a look settings object";
    static std::optional<std::string> Read(const nlohmann::json& j, MouseLook& out, FieldContext& ctx);
};

}  // namespace engine
