/*
 * Rasterizes simple shapes and text into a byte buffer of four channels per pixel, row by row from
 * the top. Each shape works out which pixels it covers and passes them to Blend, the one place
 * that writes pixels and checks bounds. Lines are built from two triangles, and text comes as a
 * coverage mask from the font code.
 */
#include "app/PlanImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextMetrics.h"
#include "engine/render/TextRaster.h"

// The buffer starts at zero, so a background with an alpha below 1 comes out mixed with black.
PlanImage::PlanImage(glm::ivec2 size, Color background, engine::FontCache& fonts)
    : fonts_(fonts), size_(size), pixels_(size_t(size.x) * size_t(size.y) * 4) {
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) Blend(x, y, background, 1.0f);
}

void PlanImage::Blend(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return;
    unsigned char* p = &pixels_[(size_t(y) * size_t(size_.x) + size_t(x)) * 4];
    // Coverage scales the alpha: white at alpha 0.5 and coverage 0.5 over black gives 63.75,
    // stored as 64. The picture itself stays opaque.
    float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    for (int i = 0; i < 3; ++i) p[i] = (unsigned char)std::lround(float(p[i]) * (1.0f - a) + color[i] * 255.0f * a);
    p[3] = 255;
}

void PlanImage::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
    auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    float area = edge(a, b, c);
    // A triangle without area has no inside, and the weights below divide by the area.
    if (std::abs(area) < 1e-6f) return;
    int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(size_.x - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(size_.y - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            // Dividing by the signed area makes the weights positive inside for either winding.
            // For (0,0), (4,0), (0,4) and the pixel centre (1.5,1.5) they are 0.25, 0.375 and
            // 0.375. A centre exactly on an edge counts as inside.
            float w0 = edge(b, c, p) / area, w1 = edge(c, a, p) / area, w2 = edge(a, b, p) / area;
            if (w0 >= 0.0f && w1 >= 0.0f && w2 >= 0.0f) Blend(x, y, color, 1.0f);
        }
}

void PlanImage::Rect(glm::vec2 min, glm::vec2 max, Color color) {
    // Partly covered pixels are filled whole: x from 2.3 to 4.1 fills columns 2, 3 and 4.
    for (int y = std::max(0, int(min.y)); y < std::min(size_.y, int(std::ceil(max.y))); ++y)
        for (int x = std::max(0, int(min.x)); x < std::min(size_.x, int(std::ceil(max.x))); ++x) Blend(x, y, color, 1.0f);
}

void PlanImage::Line(glm::vec2 a, glm::vec2 b, float width, Color color) {
    glm::vec2 along = b - a;
    float length = glm::length(along);
    if (length < 1e-4f) return;
    // The direction turned by a right angle, half the width long; a line without length has no
    // direction to turn.
    glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width * 0.5f);
    Triangle(a - side, b - side, b + side, color);
    Triangle(a - side, b + side, a + side, color);
}

void PlanImage::Dot(glm::vec2 centre, float radius, Color color) {
    for (int y = int(centre.y - radius) - 1; y <= int(centre.y + radius) + 1; ++y)
        for (int x = int(centre.x - radius) - 1; x <= int(centre.x + radius) + 1; ++x) {
            float d = glm::distance(glm::vec2(float(x) + 0.5f, float(y) + 0.5f), centre);
            // The rim is softened over one pixel: full coverage half a pixel inside the radius,
            // none half a pixel outside.
            Blend(x, y, color, std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
        }
}

glm::ivec2 PlanImage::TextSize(const std::string& utf8, int fontSize) {
    return glm::ivec2(glm::ceil(engine::MeasureText(fonts_, utf8, fontSize)));
}

void PlanImage::Text(glm::ivec2 at, const std::string& utf8, int fontSize, Color color) {
    engine::TextRaster raster = engine::RasterizeLine(fonts_, utf8, fontSize);
    const Color halo(0.0f, 0.0f, 0.0f, 0.8f);
    // The whole halo goes down before any letter, or the halo of one pixel would darken its
    // already drawn neighbours.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < raster.size.y; ++y)
            for (int x = 0; x < raster.size.x; ++x) {
                float coverage = float(raster.alpha[size_t(y) * size_t(raster.size.x) + size_t(x)]) / 255.0f;
                if (coverage <= 0.0f) continue;
                if (pass == 1) {
                    Blend(at.x + x, at.y + y, color, coverage);
                    continue;
                }
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) Blend(at.x + x + dx, at.y + y + dy, halo, coverage * 0.5f);
            }
}
