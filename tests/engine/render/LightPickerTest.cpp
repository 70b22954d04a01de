// Choosing the few lights that shade one object.
#include <gtest/gtest.h>

#include "engine/render/LightPicker.h"

namespace {

using engine::PointLightData;

TEST(LightPicker, KeepsTheStrongestLightsThatReachTheObject) {
    const std::vector<PointLightData> lights = {
        {{0, 0, 10}, 5.0f, glm::vec3(1)},   // 0: too far for its range
        {{0, 0, 3}, 5.0f, glm::vec3(1)},    // 1: reaches, 2 units from the surface
        {{0, 0, 1.5f}, 5.0f, glm::vec3(1)}, // 2: nearer, stronger
        {{4, 0, 0}, 4.0f, glm::vec3(20)},   // 3: far-ish but bright
        {{0, 5.5f, 0}, 5.0f, glm::vec3(1)}, // 4: reaches thanks to the object's radius
    };
    struct Case { size_t max; float radius; std::vector<size_t> expected; };
    const Case cases[] = {
        {8, 1.0f, {3, 2, 1, 4}},
        {2, 1.0f, {3, 2}},
        {8, 0.2f, {3, 2, 1}},  // a smaller object is out of light 4's reach
        {0, 1.0f, {}},
    };
    engine::LightPicker picker;
    for (const Case& c : cases)
        EXPECT_EQ(picker.Pick(lights, glm::vec3(0), c.radius, c.max), c.expected) << "max " << c.max << " radius " << c.radius;
}

}  // namespace
