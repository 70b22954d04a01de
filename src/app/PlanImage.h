#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/FontCache.h"

// An RGBA picture drawn on the CPU for the floor plan: filled triangles and
// rectangles, lines, dots and text, each blended over what is there.
class PlanImage {
public:
    using Color = glm::vec4;  // 0..1, alpha blends

    PlanImage(glm::ivec2 size, Color background, engine::FontCache& fonts);
    glm::ivec2 Size() const { return size_; }
    const std::vector<unsigned char>& Pixels() const { return pixels_; }

    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color);
    void Rect(glm::vec2 min, glm::vec2 max, Color color);
    void Line(glm::vec2 a, glm::vec2 b, float width, Color color);
    void Dot(glm::vec2 centre, float radius, Color color);
    // Text with its top-left corner at `at`, over a dark halo so that it reads on any floor.
    void Text(glm::ivec2 at, const std::string& utf8, int fontSize, Color color);
    // The pixel size of `utf8` drawn at `fontSize`.
    glm::ivec2 TextSize(const std::string& utf8, int fontSize);

private:
    void Blend(int x, int y, Color color, float coverage);

    engine::FontCache& fonts_;
    glm::ivec2 size_;
    std::vector<unsigned char> pixels_;
};
