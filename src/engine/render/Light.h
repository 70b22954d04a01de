#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {

enum class LightType { Point, Spot };

// A light at its object's position; a spot shines along the object's forward
// axis (+Z) in a cone `spotAngle` degrees wide. It lights the scene exactly
// while its object is active and the component enabled. Brightness falls to
// zero at `range`. A scene may hold any number of both kinds: each object is
// shaded by its strongest kMaxPointLights point lights, and the frame by its
// strongest kMaxSpotLights spot lights near the eye (render/Shaders.h).
class Light : public Component {
public:
    std::string type = "point";  // content field "lightType": "point" or "spot"
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Anything but "spot" shines as a point light (an unknown name is reported once, when created).
    LightType Type() const { return type == "spot" ? LightType::Spot : LightType::Point; }
};

}  // namespace engine
