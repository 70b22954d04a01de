#include "Menu.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Paint.h"

namespace texgen {

namespace {

// The building's outline in screen fractions: a wide block with a raised sign in the middle.
bool InBuilding(glm::vec2 uv) {
    bool block = uv.x > 0.18f && uv.x < 0.82f && uv.y > 0.46f;
    bool sign = uv.x > 0.38f && uv.x < 0.62f && uv.y > 0.36f;
    bool wing = uv.x > 0.06f && uv.x < 0.94f && uv.y > 0.58f;
    return block || sign || wing;
}

// 1 inside one of the building's lit windows, with the glow's colour in `light`.
float Window(glm::vec2 uv, glm::vec3& light) {
    const float rows[2] = {0.52f, 0.66f};
    for (int r = 0; r < 2; ++r) {
        if (uv.y < rows[r] || uv.y > rows[r] + 0.07f) continue;
        float column = (uv.x - 0.1f) / 0.08f;
        int i = int(std::floor(column));
        float inCell = column - float(i);
        if (i < 0 || i > 9 || inCell < 0.25f || inCell > 0.75f) continue;
        float lit = Hash(i, r, 91);
        if (lit < 0.45f) continue;
        light = lit > 0.8f ? glm::vec3(0.9f, 0.15f, 0.35f) : glm::vec3(0.85f, 0.55f, 0.2f);
        return lit;
    }
    return 0.0f;
}

}  // namespace

void PaintMenuBackdrop(Image& image) {
    const float aspect = float(image.width) / float(image.height);
    image.Fill([aspect](glm::vec2 uv) {
        glm::vec3 c = glm::mix(glm::vec3(0.02f, 0.02f, 0.06f), glm::vec3(0.16f, 0.08f, 0.14f), uv.y);
        // Stars, and a haze of cloud across the sky.
        if (Hash(int(uv.x * 640), int(uv.y * 360), 92) > 0.997f) c += glm::vec3(0.5f);
        c += glm::vec3(0.06f, 0.05f, 0.08f) * Fbm(uv, 6, 4, 93) * (1.0f - uv.y);
        glm::vec2 p{uv.x * aspect, uv.y};
        float moon = Ellipse(p, {0.78f * aspect, 0.22f}, glm::vec2(0.07f), 0.08f);
        float halo = Ellipse(p, {0.78f * aspect, 0.22f}, glm::vec2(0.22f), 1.0f);
        c += glm::vec3(0.18f, 0.14f, 0.16f) * halo * halo;
        c = glm::mix(c, glm::vec3(0.9f, 0.86f, 0.78f) * (0.85f + 0.15f * Fbm(uv, 24, 3, 94)), moon);
        if (InBuilding(uv)) {
            c = glm::vec3(0.025f, 0.02f, 0.03f) * (0.8f + 0.4f * Fbm(uv, 32, 2, 95));
            glm::vec3 light(0.0f);
            float lit = Window(uv, light);
            c = glm::mix(c, light * (0.6f + 0.4f * lit), lit > 0.0f ? 0.9f : 0.0f);
            // The sign: a dead red tube along its middle.
            if (uv.x > 0.41f && uv.x < 0.59f && std::abs(uv.y - 0.41f) < 0.012f) c = glm::vec3(0.55f, 0.05f, 0.1f);
        }
        if (uv.y > 0.9f) c = glm::vec3(0.015f, 0.012f, 0.02f);  // the yard's wall
        // Darker towards the edges, so the menu's texts stand out.
        glm::vec2 fromCentre = (uv - 0.5f) * 2.0f;
        c *= 1.0f - 0.55f * std::min(1.0f, glm::dot(fromCentre, fromCentre) * 0.5f);
        return Opaque(c);
    });
}

void PaintStudioMark(Image& image) {
    image.Fill([](glm::vec2 uv) {
        glm::vec2 d = uv - 0.5f;
        float r = glm::length(d);
        float ring = glm::clamp(1.0f - std::abs(r - 0.4f) / 0.025f, 0.0f, 1.0f);
        // The flame: a drop pointing up, cut by a zigzag crack.
        glm::vec2 f{d.x / (0.16f * (0.35f + 0.65f * glm::clamp((uv.y - 0.18f) / 0.5f, 0.0f, 1.0f))), (uv.y - 0.52f) / 0.3f};
        float flame = glm::clamp((1.0f - glm::length(f)) / 0.15f, 0.0f, 1.0f);
        float crack = std::abs(d.x - 0.03f * std::sin(uv.y * 60.0f)) < 0.012f && uv.y > 0.3f && uv.y < 0.75f ? 1.0f : 0.0f;
        flame *= 1.0f - crack;
        glm::vec3 flameColour = glm::mix(glm::vec3(0.95f, 0.85f, 0.5f), glm::vec3(0.8f, 0.2f, 0.1f), uv.y);
        // The lamp's base under the flame.
        float base = uv.y > 0.78f && uv.y < 0.83f && std::abs(d.x) < 0.14f ? 1.0f : 0.0f;
        glm::vec3 c = glm::vec3(0.82f, 0.8f, 0.76f);
        float alpha = std::max({ring, base, flame});
        if (flame > 0.0f) c = glm::mix(c, flameColour, flame);
        return glm::vec4(c, alpha);
    });
}

}  // namespace texgen
