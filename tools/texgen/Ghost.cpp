#include "Ghost.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Paint.h"

namespace texgen {

namespace {

constexpr float kTau = 6.2831853f;
const glm::vec3 kBlack{0.01f, 0.01f, 0.012f};

// A dark hollow: a wide bruised socket and a black inside with a ragged rim.
glm::vec3 Hollow(glm::vec3 c, glm::vec2 uv, glm::vec2 centre, glm::vec2 radii, uint32_t seed) {
    float socket = Ellipse(uv, centre, radii * 1.8f, 1.0f);
    c = glm::mix(c, c * glm::vec3(0.42f, 0.38f, 0.45f), socket);
    float ragged = 0.8f + 0.35f * Fbm(uv, 24, 3, seed);
    float inside = Ellipse(uv, centre, radii * ragged, 0.35f);
    return glm::mix(c, kBlack, inside);
}

// Black running down from under an eye.
float Tears(glm::vec2 uv, glm::vec2 eye, uint32_t seed) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float x = eye.x + 0.03f * (float(i) - 1.0f) + 0.008f * std::sin(uv.y * 40.0f + float(i) * 2.0f);
        float length = 0.12f + 0.16f * Hash(i, 0, seed);
        float below = uv.y - eye.y;
        if (below < 0.0f || below > length) continue;
        float width = 0.006f * (1.0f - below / length) + 0.002f;
        sum += glm::smoothstep(width, 0.0f, std::abs(uv.x - x)) * (1.0f - below / length);
    }
    return glm::clamp(sum, 0.0f, 1.0f);
}

// Bloodless skin, mottled, with blue veins near the surface (`veins` 0..1).
glm::vec3 PaleSkin(glm::vec2 uv, float veins) {
    glm::vec3 c = glm::mix(glm::vec3(0.84f, 0.84f, 0.8f), glm::vec3(0.7f, 0.72f, 0.72f), Fbm(uv, 6, 5, 81));
    return glm::mix(c, glm::vec3(0.45f, 0.5f, 0.62f), 0.2f * Ridge(uv, 8, 4, 82, 0.006f) * veins);
}

}  // namespace

void PaintGhostSkin(Image& image) {
    image.Fill([](glm::vec2 uv) { return Opaque(PaleSkin(uv, 0.7f)); });
}

void PaintGhostFace(Image& image) {
    image.Fill([](glm::vec2 uv) {
        glm::vec3 c = PaleSkin(uv, Ellipse(uv, {0.5f, 0.4f}, {0.5f, 0.5f}, 1.0f));
        // Sunken cheeks and temples; the skin greys away from the face.
        c *= 1.0f - 0.3f * Ellipse(uv, {0.35f, 0.6f}, {0.08f, 0.07f}, 1.0f);
        c *= 1.0f - 0.3f * Ellipse(uv, {0.65f, 0.6f}, {0.08f, 0.07f}, 1.0f);
        c *= 0.55f + 0.45f * Ellipse(uv, {0.5f, 0.52f}, {0.34f, 0.44f}, 0.8f);
        const glm::vec2 leftEye{0.39f, 0.43f}, rightEye{0.61f, 0.43f};
        c = Hollow(c, uv, leftEye, {0.07f, 0.05f}, 83);
        c = Hollow(c, uv, rightEye, {0.07f, 0.052f}, 84);
        c = glm::mix(c, kBlack, std::max(Tears(uv, leftEye + glm::vec2(0, 0.03f), 85), Tears(uv, rightEye + glm::vec2(0, 0.03f), 86)));
        // Nostrils and the shadow of the nose.
        c *= 1.0f - 0.2f * Ellipse(uv, {0.5f, 0.55f}, {0.02f, 0.06f}, 1.0f);
        c = glm::mix(c, kBlack, 0.8f * Ellipse(uv, {0.485f, 0.585f}, {0.008f, 0.005f}, 0.6f));
        c = glm::mix(c, kBlack, 0.8f * Ellipse(uv, {0.515f, 0.585f}, {0.008f, 0.005f}, 0.6f));
        // The mouth gapes, a little crooked, dark lips around the hole.
        glm::vec2 m{uv.x + 0.02f * (uv.y - 0.7f), uv.y};
        c = glm::mix(c, c * glm::vec3(0.35f, 0.3f, 0.35f), Ellipse(m, {0.5f, 0.7f}, {0.09f, 0.12f}, 0.7f));
        c = glm::mix(c, kBlack, Ellipse(m, {0.5f, 0.7f}, glm::vec2(0.055f, 0.095f) * (0.85f + 0.3f * Fbm(uv, 32, 2, 87)), 0.3f));
        return Opaque(c);
    });
}

void PaintGhostHair(Image& image) {
    image.Fill([](glm::vec2 uv) {
        // Strands: noise squeezed across and stretched along the hair, swaying a little.
        float sway = 0.012f * std::sin(kTau * (uv.y * 1.5f + 2.0f * Noise({uv.x, 0.5f}, 8, 91)));
        glm::vec2 s{uv.x + sway, uv.y * 0.05f};
        float strands = 0.6f * Noise(s, 96, 92) + 0.4f * Noise(s, 192, 93);
        float sheen = glm::smoothstep(0.7f, 0.95f, strands) * (0.5f + 0.5f * std::sin(kTau * uv.y * 3.0f));
        glm::vec3 c = glm::vec3(0.02f, 0.02f, 0.025f) + glm::vec3(0.07f, 0.07f, 0.08f) * strands +
                      glm::vec3(0.12f, 0.12f, 0.14f) * sheen;
        // Strands end at different lengths; gaps open between them near the tips.
        float end = 0.72f + 0.26f * Noise({uv.x + sway, 0.0f}, 64, 94);
        float gaps = glm::mix(1.0f, glm::smoothstep(0.25f, 0.45f, strands), glm::smoothstep(0.45f, 0.8f, uv.y));
        return glm::vec4(c, glm::smoothstep(end, end - 0.12f, uv.y) * gaps);
    });
}

void PaintGhostDress(Image& image) {
    image.Fill([](glm::vec2 uv) {
        glm::vec3 c{0.8f, 0.79f, 0.73f};
        // Plain weave: threads over and under.
        float warp = std::sin(kTau * uv.x * 160.0f), weft = std::sin(kTau * uv.y * 160.0f);
        c *= 0.93f + 0.05f * warp * weft + 0.03f * Noise(uv, 256, 101);
        // Folds hanging straight down.
        float folds = Fbm({uv.x, uv.y * 0.08f}, 6, 3, 102);
        c *= 0.7f + 0.45f * folds;
        // Grime rising from the hem, and stains.
        float grime = glm::smoothstep(0.3f, 1.0f, uv.y) * (0.5f + 0.5f * Fbm(uv, 8, 5, 103));
        c = glm::mix(c, glm::vec3(0.33f, 0.3f, 0.24f), 0.8f * grime);
        c = glm::mix(c, glm::vec3(0.38f, 0.32f, 0.25f), 0.5f * glm::smoothstep(0.62f, 0.72f, Fbm(uv, 5, 5, 104)));
        // Rips near the hem show the dark beneath.
        float rip = glm::smoothstep(0.68f, 0.71f, Fbm({uv.x, uv.y * 0.5f}, 12, 4, 105) + 0.25f * (uv.y - 1.0f));
        return Opaque(glm::mix(c, glm::vec3(0.04f), rip * glm::smoothstep(0.75f, 0.95f, uv.y)));
    });
}

}  // namespace texgen
