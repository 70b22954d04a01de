#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace engine {

struct PointLightData {
    glm::vec3 position;
    float range;
    glm::vec3 color;  // colour times intensity
};

// Chooses the lights worth shading something with: those whose range reaches
// its bounding sphere, strongest first, at most `max`. Shading only a few
// lights per draw keeps the pixel cost flat however many lamps a level has.
// Keeps its buffers from one call to the next, so picking allocates nothing.
class LightPicker {
public:
    // Indices into `lights`; valid until the next call.
    const std::vector<size_t>& Pick(const std::vector<PointLightData>& lights, glm::vec3 centre, float radius,
                                    size_t max);

private:
    std::vector<std::pair<float, size_t>> reaching_;  // strength, index
    std::vector<size_t> picked_;
};

}  // namespace engine
