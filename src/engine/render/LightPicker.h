#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct PointLightData {
    glm::vec3 position;
    float range;
    glm::vec3 color;  // colour times intensity
};

// Chooses the lights worth shading one object with: those whose range reaches
// its bounding sphere, strongest first, at most `max`. Fills `out` with their
// indices into `lights`. Shading only a few lights per draw keeps the pixel
// cost flat however many lamps a level has.
void PickLights(const std::vector<PointLightData>& lights, glm::vec3 centre, float radius, size_t max,
                std::vector<size_t>& out);

}  // namespace engine
