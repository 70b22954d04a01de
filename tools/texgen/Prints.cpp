#include "Prints.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Paint.h"

namespace texgen {

namespace {

// Aged paper: yellowed, blotched towards the edges.
glm::vec3 OldPaper(glm::vec2 uv, glm::vec3 paper, uint32_t seed) {
    glm::vec2 fromCentre = glm::abs(uv - 0.5f) * 2.0f;
    float edge = std::pow(std::max(fromCentre.x, fromCentre.y), 4.0f);
    float age = 0.5f * Fbm(uv, 4, 5, seed) + 0.5f * edge;
    glm::vec3 c = glm::mix(paper, paper * glm::vec3(0.78f, 0.7f, 0.52f), age);
    return c * (0.96f + 0.08f * Noise(uv, 128, seed + 1));
}

// A line of hurried handwriting: a wavy pen path with loops, left to right.
void Scrawl(Image& image, glm::vec2 from, float length, float height, Rng& rng, glm::vec4 ink) {
    std::vector<glm::vec2> pen;
    float x = from.x, phase = rng.Range(0.0f, 6.0f);
    while (x < from.x + length) {
        bool gap = rng.Next() < 0.05f;  // between words
        if (gap) {
            Stroke(image, pen, 1.1f, ink);
            pen.clear();
            x += height * 0.8f;
        }
        phase += rng.Range(0.3f, 1.6f);
        float tall = rng.Next() < 0.12f ? 1.7f : rng.Range(0.5f, 1.0f);  // now and then a tall letter
        float y = from.y - height * (0.5f + 0.5f * std::sin(phase)) * tall;
        pen.push_back({x + 0.3f * height * std::cos(phase), y});
        x += height * 0.12f;
    }
    Stroke(image, pen, 1.1f, ink);
}

}  // namespace

void PaintCassetteLabel(Image& image) {
    image.Fill([](glm::vec2 uv) {
        glm::vec3 c = OldPaper(uv, {0.88f, 0.85f, 0.74f}, 61);
        if (uv.y > 0.08f && uv.y < 0.2f) c = glm::mix(c, glm::vec3(0.7f, 0.28f, 0.18f), 0.85f);  // faded red stripe
        if (uv.y > 0.2f && uv.y < 0.23f) c = glm::mix(c, glm::vec3(0.85f, 0.55f, 0.2f), 0.8f);
        for (int i = 0; i < 4; ++i)
            if (std::abs(uv.y - (0.42f + 0.15f * float(i))) < 0.004f && uv.x > 0.06f && uv.x < 0.94f)
                c = glm::mix(c, glm::vec3(0.45f, 0.55f, 0.7f), 0.6f);
        // Sticky-tape yellowing along the top edge.
        c *= 1.0f - 0.25f * glm::smoothstep(0.05f, 0.0f, uv.y);
        return Opaque(c);
    });
    Rng rng(62);
    float px = float(image.width);
    Scrawl(image, {0.1f * px, 0.41f * px}, 0.55f * px, 0.07f * px, rng, {0.1f, 0.12f, 0.3f, 0.9f});
    Scrawl(image, {0.1f * px, 0.56f * px}, 0.35f * px, 0.07f * px, rng, {0.1f, 0.12f, 0.3f, 0.9f});
    // A side mark circled in the corner.
    std::vector<glm::vec2> ring;
    for (int i = 0; i <= 40; ++i) {
        float a = 6.2831853f * float(i) / 38.0f;
        ring.push_back(glm::vec2(0.82f, 0.34f) * px + glm::vec2(std::cos(a), std::sin(a)) * 0.06f * px);
    }
    Stroke(image, ring, 1.2f, {0.1f, 0.12f, 0.3f, 0.9f});
}

namespace {

// The poster's print; the Spanish one sets its title in red over two short lines.
void PaintPrint(Image& image, bool spanish) {
    const float aspect = float(image.height) / float(image.width);
    image.Fill([aspect, spanish](glm::vec2 uv) {
        glm::vec3 c = OldPaper(uv, {0.8f, 0.76f, 0.64f}, 71);
        glm::vec2 p{uv.x, uv.y * aspect};  // square units across the width
        // The print: a night sky block with a pale moon and a black house.
        bool inPicture = uv.x > 0.08f && uv.x < 0.92f && uv.y > 0.06f && uv.y < 0.62f;
        if (inPicture) {
            glm::vec3 sky = glm::mix(glm::vec3(0.1f, 0.12f, 0.2f), glm::vec3(0.25f, 0.24f, 0.32f), uv.y / 0.62f);
            float moon = Ellipse(p, {0.64f, 0.34f}, glm::vec2(0.13f), 0.05f);
            sky = glm::mix(sky, glm::vec3(0.86f, 0.84f, 0.72f) * (0.85f + 0.15f * Fbm(uv, 16, 3, 72)), moon);
            float roof = 0.6f + std::abs(uv.x - 0.4f) * 0.9f;  // in p.y units
            bool house = (uv.x > 0.2f && uv.x < 0.6f && p.y > 0.85f) || (p.y > roof && p.y <= 0.86f && uv.x > 0.14f && uv.x < 0.66f);
            bool chimney = uv.x > 0.5f && uv.x < 0.55f && p.y > 0.6f;
            bool window = uv.x > 0.36f && uv.x < 0.44f && p.y > 0.95f && p.y < 1.05f;
            if (house || chimney) sky = window ? glm::vec3(0.75f, 0.62f, 0.3f) : glm::vec3(0.03f, 0.03f, 0.04f);
            if (p.y > 1.12f) sky = glm::vec3(0.04f, 0.05f, 0.05f);  // the ground
            c = glm::mix(c, sky, 0.9f * (0.85f + 0.15f * Fbm(uv, 32, 2, 73)));
        }
        // Title and lines of small print as ink bars.
        auto bar = [&](float top, float height, float right) {
            return uv.y > top && uv.y < top + height && uv.x > 0.1f && uv.x < right;
        };
        bool title = spanish ? bar(0.65f, 0.035f, 0.8f) || bar(0.7f, 0.035f, 0.62f) : bar(0.66f, 0.06f, 0.9f);
        bool ink = bar(0.76f, 0.025f, 0.75f);
        for (int i = 0; i < 4; ++i) ink = ink || bar(0.82f + 0.035f * float(i), 0.012f, 0.9f - 0.2f * Hash(i, 0, 74));
        glm::vec3 titleInk = spanish ? glm::vec3(0.55f, 0.06f, 0.05f) : glm::vec3(0.1f, 0.07f, 0.06f);
        if (title && Noise(uv, 64, 75) > 0.2f) c = glm::mix(c, titleInk, 0.85f);
        if (ink && Noise(uv, 64, 75) > 0.2f) c = glm::mix(c, glm::vec3(0.1f, 0.07f, 0.06f), 0.85f);
        // Creases where it was folded in four, and a water stain.
        float crease = glm::smoothstep(0.006f, 0.0f, std::min(std::abs(uv.x - 0.5f), std::abs(uv.y - 0.5f)));
        c *= 1.0f - 0.3f * crease;
        float stain = Ellipse(uv, {0.25f, 0.8f}, {0.22f, 0.12f}, 0.6f) * Fbm(uv, 8, 4, 76);
        c = glm::mix(c, c * glm::vec3(0.6f, 0.5f, 0.35f), 0.6f * glm::smoothstep(0.15f, 0.35f, stain));
        return Opaque(c);
    });
}

}  // namespace

void PaintPoster(Image& image) { PaintPrint(image, false); }
void PaintPosterEs(Image& image) { PaintPrint(image, true); }

void PaintAdvert(Image& image) {
    const float aspect = float(image.width) / float(image.height);
    image.Fill([aspect](glm::vec2 uv) {
        glm::vec2 p{uv.x * aspect, uv.y};  // square units across the height
        // A warm sunrise gradient crossed by diagonal bands, as a shop window's promotion.
        glm::vec3 c = glm::mix(glm::vec3(0.98f, 0.78f, 0.25f), glm::vec3(0.9f, 0.25f, 0.35f), uv.y);
        float band = std::fmod(p.x + p.y, 0.25f) < 0.06f ? 1.0f : 0.0f;
        c = glm::mix(c, glm::vec3(1.0f, 0.95f, 0.8f), 0.18f * band);
        // A round badge with a play mark, left of the middle.
        float badge = Ellipse(p, {0.62f * aspect, 0.5f}, glm::vec2(0.28f), 0.03f);
        c = glm::mix(c, glm::vec3(0.12f, 0.18f, 0.42f), badge);
        glm::vec2 q = p - glm::vec2(0.62f * aspect - 0.08f, 0.5f);
        bool play = q.x > 0.0f && q.x < 0.22f && std::abs(q.y) < 0.13f * (1.0f - q.x / 0.22f);
        if (play) c = glm::vec3(1.0f, 0.96f, 0.85f);
        // Three bars of "text" on the right, and a button below them.
        glm::vec2 t{uv.x, uv.y};
        for (int i = 0; i < 3; ++i)
            if (t.x > 0.08f && t.x < 0.08f + 0.32f - 0.07f * float(i) && std::abs(t.y - (0.3f + 0.1f * float(i))) < 0.025f)
                c = glm::vec3(0.15f, 0.1f, 0.2f);
        if (t.x > 0.08f && t.x < 0.3f && t.y > 0.66f && t.y < 0.76f) c = glm::vec3(0.2f, 0.62f, 0.35f);
        return Opaque(c * (0.97f + 0.06f * Noise(uv, 256, 81)));
    });
}

}  // namespace texgen
