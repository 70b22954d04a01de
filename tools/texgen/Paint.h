#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "Image.h"

namespace texgen {

inline glm::vec4 Opaque(glm::vec3 rgb) { return {rgb, 1.0f}; }

// 0 outside, 1 inside an ellipse of radii r around c, with a soft rim `soft` wide (in radii).
float Ellipse(glm::vec2 uv, glm::vec2 c, glm::vec2 r, float soft);

// Paints a line of soft discs through `points` (pixel units of `image`),
// blending `color` in with the disc's coverage; wraps around the edges.
void Stroke(Image& image, const std::vector<glm::vec2>& points, float radius, glm::vec4 color);

}  // namespace texgen
