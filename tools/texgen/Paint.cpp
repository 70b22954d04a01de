/*
 * Draws soft ellipses and strokes; a stroke gathers its discs in a mask before touching the
 * picture.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace texgen {

// The rim lies inside the edge: with soft 0.5, a point at 0.75 radii gets 0.5. `soft` must be
// above 0.
float Ellipse(glm::vec2 uv, glm::vec2 c, glm::vec2 r, float soft) {
    float d = glm::length((uv - c) / r);
    return glm::clamp((1.0f - d) / soft, 0.0f, 1.0f);
}

namespace {

int Wrap(int i, int n) { return (i % n + n) % n; }

// Raises the coverage mask to a soft disc's coverage around `at`.
void Disc(const Image& image, std::vector<float>& mask, glm::vec2 at, float radius) {
    int reach = int(std::ceil(radius + 1.0f));
    glm::ivec2 base(glm::floor(at));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            glm::vec2 centre = glm::vec2(base + glm::ivec2(dx, dy)) + 0.5f;
            // Coverage falls from 1 to 0 across one pixel centred on the radius, which smooths the
            // edge.
            float cover = glm::clamp(radius + 0.5f - glm::length(centre - at), 0.0f, 1.0f);
            size_t i = size_t(Wrap(base.y + dy, image.height)) * size_t(image.width) + size_t(Wrap(base.x + dx, image.width));
            mask[i] = std::max(mask[i], cover);
        }
}

}  // namespace

void Stroke(Image& image, const std::vector<glm::vec2>& points, float radius, glm::vec4 color) {
    // Coverage first, then one blend: overlapping discs do not darken the joints.
    std::vector<float> mask(image.pixels.size(), 0.0f);
    // Fewer than two points leave the mask empty, so nothing is painted.
    for (size_t i = 1; i < points.size(); ++i) {
        glm::vec2 a = points[i - 1], b = points[i];
        // Half-pixel steps leave no gaps; at least one step avoids dividing by zero when points
        // coincide.
        int steps = std::max(1, int(glm::length(b - a) / 0.5f));
        for (int s = 0; s <= steps; ++s) Disc(image, mask, glm::mix(a, b, float(s) / float(steps)), radius);
    }
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] <= 0.0f) continue;
        glm::vec4& p = image.pixels[i];
        // The picture's own alpha is kept.
        p = glm::vec4(glm::mix(glm::vec3(p), glm::vec3(color), mask[i] * color.a), p.a);
    }
}

}  // namespace texgen
