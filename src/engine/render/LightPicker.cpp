/*
 * Picks the strongest lights that reach a sphere, as indices into `lights`, strongest first. The
 * result lives in a member the next Pick overwrites.
 */
#include "engine/render/LightPicker.h"

#include <algorithm>

namespace engine {

namespace {

// How bright a light is at the nearest point of the sphere, roughly.
float Strength(const PointLightData& light, float gap) {
    float luminance = glm::dot(light.color, glm::vec3(0.2126f, 0.7152f, 0.0722f));
    // The 1 keeps the strength finite at gap 0.
    return luminance / (1.0f + gap * gap);
}

}  // namespace

const std::vector<size_t>& LightPicker::Pick(const std::vector<PointLightData>& lights, glm::vec3 centre, float radius,
                                             size_t max) {
    picked_.clear();
    reaching_.clear();
    for (size_t i = 0; i < lights.size(); ++i) {
        // Measured from the sphere's surface: 5 from the centre with radius 2 gives 3, and a light
        // inside gives 0.
        float gap = std::max(0.0f, glm::distance(lights[i].position, centre) - radius);
        if (gap < lights[i].range) reaching_.emplace_back(Strength(lights[i], gap), i);
    }
    size_t keep = std::min(max, reaching_.size());
    // Sorts just the part that is kept; equal strengths go to the lower index, so ties resolve the
    // same way each time.
    std::partial_sort(reaching_.begin(), reaching_.begin() + std::ptrdiff_t(keep), reaching_.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    for (size_t i = 0; i < keep; ++i) picked_.push_back(reaching_[i].second);
    return picked_;
}

}  // namespace engine
