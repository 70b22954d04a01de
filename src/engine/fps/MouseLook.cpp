/*
 * Accumulates look input into two target rotations, yaw for the body and pitch for the camera, and
 * writes them to the local rotations. LookRotation multiplies onto the targets, not onto the
 * transforms, so Init has to run first, and again after other code turns either transform, or that
 * turn is overwritten. The codec fills the settings from JSON.
 */
#include "engine/fps/MouseLook.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void MouseLook::Init(const Transform& character, const Transform& camera) {
    m_CharacterTargetRot = character.localRotation;
    m_CameraTargetRot = camera.localRotation;
}

void MouseLook::LookRotation(Transform& character, Transform& camera, float deltaTime) {
    // The input is an amount for this step, not a rate, so deltaTime stays out: 10 units at
    // sensitivity 2 turn 20 degrees.
    float yaw = LookAxes.x * XSensitivity;
    float pitch = LookAxes.y * YSensitivity;
    // +degrees about +Y turn +Z towards +X (right); -degrees about +X tilt +Z upwards.
    m_CharacterTargetRot = m_CharacterTargetRot * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    m_CameraTargetRot = m_CameraTargetRot * glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    if (smooth) {
        // smoothTime works as a rate: 5 with a 0.02 s step covers a tenth of the remaining turn.
        // The clamp keeps a long step from overshooting the target.
        float t = glm::clamp(smoothTime * deltaTime, 0.0f, 1.0f);
        character.localRotation = glm::slerp(character.localRotation, m_CharacterTargetRot, t);
        camera.localRotation = glm::slerp(camera.localRotation, m_CameraTargetRot, t);
    } else {
        character.localRotation = m_CharacterTargetRot;
        camera.localRotation = m_CameraTargetRot;
    }
}

glm::quat MouseLook::ClampRotationAroundXAxis(glm::quat q) const {
    if (std::abs(q.w) < 1e-6f) return q;  // a half turn: no angle to clamp
    // For a turn about X alone, x / w is the tangent of half the angle: -120 degrees gives -1.73,
    // is clamped to -90 and goes back as -1.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float angleX = glm::clamp(glm::degrees(2.0f * std::atan(q.x)), MinimumX, MaximumX);
    q.x = std::tan(0.5f * glm::radians(angleX));
    return glm::normalize(q);
}

std::optional<std::string> FieldCodec<MouseLook>::Read(const nlohmann::json& j, MouseLook& out, FieldContext& ctx) {
    if (!j.is_object()) return std::string("expected a look settings object");
    for (auto& [key, value] : j.items()) {
        std::optional<std::string> error;
        if (key == "XSensitivity") error = FieldCodec<float>::Read(value, out.XSensitivity, ctx);
        else if (key == "YSensitivity") error = FieldCodec<float>::Read(value, out.YSensitivity, ctx);
        else if (key == "clampVerticalRotation") error = FieldCodec<bool>::Read(value, out.clampVerticalRotation, ctx);
        else if (key == "MinimumX") error = FieldCodec<float>::Read(value, out.MinimumX, ctx);
        else if (key == "MaximumX") error = FieldCodec<float>::Read(value, out.MaximumX, ctx);
        else if (key == "smooth") error = FieldCodec<bool>::Read(value, out.smooth, ctx);
        else if (key == "smoothTime") error = FieldCodec<float>::Read(value, out.smoothTime, ctx);
        else error = "unknown setting";
        // Stops at the first bad key and names it; settings read before it stay written in `out`,
        // and absent keys keep their values.
        if (error) return key + ": " + *error;
    }
    return std::nullopt;
}

}  // namespace engine
