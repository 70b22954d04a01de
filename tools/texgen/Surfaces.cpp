/*
 * Paints six procedural surfaces pixel by pixel. Each painter hands Image::Fill a lambda that
 * turns a uv position into a colour: it picks a base tone, blends stains and other marks over it
 * through noise masks, and multiplies in fine grain last. Order matters, since a later layer
 * covers the earlier ones. The painters share no state, and every noise call has its own seed, so
 * a new layer needs an unused number or its pattern may line up with another.
 */
#include "Surfaces.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Paint.h"

namespace texgen {

namespace {

constexpr float kTau = 6.2831853f;

// Per-pixel grain so flat areas never read as plastic.
float Grain(glm::vec2 uv, uint32_t seed) { return Noise(uv, 256, seed) - 0.5f; }

}  // namespace

void PaintPlaster(Image& image) {
    image.Fill([](glm::vec2 uv) {
        glm::vec3 fresh{0.64f, 0.62f, 0.54f}, yellowed{0.55f, 0.5f, 0.39f}, mould{0.2f, 0.22f, 0.17f};
        glm::vec3 c = glm::mix(fresh, yellowed, Fbm(uv, 4, 5, 11));
        // Water that ran down from the top: streaks stretched along the height.
        float streak = Fbm({uv.x, uv.y * 0.12f}, 24, 3, 12);
        // uv.y is 0 at the top of the wall and grows downwards. The power term therefore leaves
        // streaks at full strength at the top, about 0.44 at half height and nothing at the floor.
        float run = glm::smoothstep(0.55f, 0.75f, streak) * std::pow(1.0f - uv.y, 1.2f);
        c *= 1.0f - 0.35f * run;
        // Damp rising from the floor with a ragged tide line.
        float tide = 0.78f + 0.08f * Fbm(uv, 8, 4, 13);
        // With noise at 0.5 the tide sits at 0.82: plaster is dry up to uv.y 0.79 and fully damp
        // from 0.84, with the brown line within 0.02 of the tide.
        float damp = glm::smoothstep(tide - 0.03f, tide + 0.02f, uv.y);
        c = glm::mix(c, c * glm::vec3(0.62f, 0.6f, 0.52f), damp);
        c = glm::mix(c, glm::vec3(0.32f, 0.28f, 0.2f), 0.6f * glm::smoothstep(0.02f, 0.0f, std::abs(uv.y - tide)));
        // Mould blotches and fine cracks.
        c = glm::mix(c, mould, 0.7f * glm::smoothstep(0.62f, 0.78f, Fbm(uv, 6, 5, 14)));
        // The second noise gates the ridges, so cracks come in patches instead of netting the
        // whole wall.
        float crack = Ridge(uv, 3, 6, 15, 0.01f) * glm::smoothstep(0.5f, 0.6f, Fbm(uv, 4, 3, 16));
        c = glm::mix(c, glm::vec3(0.12f, 0.11f, 0.09f), 0.85f * crack);
        return Opaque(c * (1.0f + 0.12f * Grain(uv, 17)));
    });
}

void PaintFloorTiles(Image& image) {
    constexpr int kTiles = 4;
    image.Fill([](glm::vec2 uv) {
        glm::vec2 t = uv * float(kTiles);
        glm::ivec2 cell(glm::floor(t));
        glm::vec2 f = t - glm::floor(t);
        // Distance to the nearest side in tile widths: 0 on a joint, 0.5 at the centre. Dirt,
        // chips and grout all key off it.
        float edge = std::min({f.x, f.y, 1.0f - f.x, 1.0f - f.y});
        // kTiles must stay even, or two tiles of one colour would meet where the texture repeats.
        bool light = (cell.x + cell.y) % 2 == 0;
        glm::vec3 c = light ? glm::vec3(0.7f, 0.66f, 0.56f) : glm::vec3(0.2f, 0.2f, 0.21f);
        c *= 0.88f + 0.2f * Hash(cell.x, cell.y, 21);
        // Wear: dirt gathered towards the joints and trodden patches.
        float dirt = Fbm(uv, 8, 5, 22) * (0.6f + 0.4f * glm::smoothstep(0.25f, 0.0f, edge));
        c = glm::mix(c, glm::vec3(0.24f, 0.2f, 0.15f), 0.55f * glm::smoothstep(0.35f, 0.8f, dirt));
        // Chipped corners show the grey bedding.
        float chip = glm::smoothstep(0.08f, 0.02f, edge) * glm::step(0.62f, Fbm(uv, 32, 3, 23));
        c = glm::mix(c, glm::vec3(0.36f, 0.35f, 0.33f), chip);
        // The hash is per cell, so a whole tile either shows cracks or has none, and a crack can
        // stop at a joint.
        float crack = Ridge(uv, 2, 6, 24, 0.008f) * glm::step(0.55f, Hash(cell.x, cell.y, 25));
        c = glm::mix(c, glm::vec3(0.08f), 0.8f * crack);
        // Grout between the tiles.
        float grout = glm::smoothstep(0.025f, 0.012f, edge);
        // Grout goes on after chips and cracks so that it hides them inside the joint.
        c = glm::mix(c, glm::vec3(0.15f, 0.14f, 0.12f) * (0.8f + 0.4f * Fbm(uv, 64, 2, 26)), grout);
        return Opaque(c * (1.0f + 0.1f * Grain(uv, 27)));
    });
}

void PaintConcrete(Image& image) {
    image.Fill([](glm::vec2 uv) {
        float base = Fbm(uv, 4, 6, 31);
        glm::vec3 c = glm::mix(glm::vec3(0.46f, 0.45f, 0.43f), glm::vec3(0.3f, 0.3f, 0.29f), base);
        float marks = glm::smoothstep(0.58f, 0.72f, Fbm(uv, 3, 4, 32));
        c = glm::mix(c, glm::vec3(0.24f, 0.22f, 0.19f), 0.6f * marks);
        // Only noise peaks above 0.8 count, which keeps pores small and scattered.
        float pores = glm::smoothstep(0.8f, 0.9f, Noise(uv, 96, 33));
        c *= 1.0f - 0.5f * pores;
        return Opaque(c * (1.0f + 0.18f * Grain(uv, 34)));
    });
}

void PaintDarkWood(Image& image) {
    constexpr int kPlanks = 4;
    image.Fill([](glm::vec2 uv) {
        int plank = int(uv.x * float(kPlanks));
        float across = uv.x * float(kPlanks) - float(plank);
        // Planks are cut at different lengths: each has its own seam along the grain.
        float along = uv.y + Hash(plank, 0, 41);
        // Only the fraction matters: with a hash of 0.3 the plank's seam falls at uv.y 0.7, where
        // joint wraps from 1 to 0.
        float joint = along - std::floor(along);
        float wobble = 6.0f * Fbm({uv.x, uv.y * 0.25f}, 8, 4, 42);
        // Seven ring periods cross each plank, bent by the wobble; the plank term shifts the phase
        // so neighbours differ.
        float rings = 0.5f + 0.5f * std::sin(kTau * (across * 7.0f + wobble) + 3.0f * float(plank));
        glm::vec3 c = glm::mix(glm::vec3(0.2f, 0.11f, 0.06f), glm::vec3(0.33f, 0.2f, 0.11f), rings * rings);
        c *= 0.8f + 0.35f * Hash(plank, 1, 43);
        // A knot in some planks: dark rings around a point.
        glm::vec2 knot{(float(plank) + 0.3f + 0.4f * Hash(plank, 2, 44)) / float(kPlanks), Hash(plank, 3, 45)};
        glm::vec2 d = uv - knot;
        // Takes the shortest way round the repeat, so a knot near an edge continues on the
        // opposite side: an offset of -0.9 becomes 0.1.
        d.x -= std::round(d.x);
        d.y -= std::round(d.y);
        // The unequal scale stretches the knot along the grain: radius 0.05 reaches about 0.017
        // across and 0.042 along.
        float r = glm::length(d * glm::vec2(3.0f, 1.2f));
        if (Hash(plank, 4, 46) > 0.4f) c *= 1.0f - 0.6f * glm::smoothstep(0.05f, 0.0f, r) * (0.6f + 0.4f * std::sin(r * 260.0f));
        // Dark gaps between the planks and at their ends.
        float gap = glm::smoothstep(0.035f, 0.0f, std::min(across, 1.0f - across)) +
                    glm::smoothstep(0.006f, 0.0f, std::min(joint, 1.0f - joint));
        // Where a side gap meets an end seam the two masks add up to as much as 2, hence the
        // clamp.
        c = glm::mix(c, glm::vec3(0.03f, 0.02f, 0.01f), glm::clamp(gap, 0.0f, 1.0f));
        c *= 0.85f + 0.3f * Fbm(uv, 4, 4, 47);
        return Opaque(c * (1.0f + 0.08f * Grain(uv, 48)));
    });
}

void PaintRustyMetal(Image& image) {
    image.Fill([](glm::vec2 uv) {
        glm::vec3 paint = glm::mix(glm::vec3(0.27f, 0.33f, 0.32f), glm::vec3(0.2f, 0.25f, 0.25f), Fbm(uv, 8, 4, 51));
        // Rust spreads from blotches and runs down from them.
        float spread = Fbm(uv, 4, 6, 52) + 0.25f * Fbm({uv.x, uv.y * 0.2f}, 16, 3, 53);
        float rust = glm::smoothstep(0.58f, 0.68f, spread);
        float tone = Fbm(uv, 32, 4, 54);
        glm::vec3 rusted = glm::mix(glm::vec3(0.42f, 0.2f, 0.08f), glm::vec3(0.62f, 0.34f, 0.14f), tone);
        rusted = glm::mix(rusted, glm::vec3(0.18f, 0.09f, 0.05f), 0.7f * glm::smoothstep(0.65f, 0.85f, Noise(uv, 48, 55)));
        glm::vec3 c = glm::mix(paint, rusted, rust);
        // Flaking rim where the paint lifts.
        float rim = glm::smoothstep(0.04f, 0.0f, std::abs(spread - 0.58f));
        // The rim is centred on 0.58, the spread at which rust starts to show, so it follows the
        // outline of every blotch.
        c = glm::mix(c, glm::vec3(0.52f, 0.5f, 0.44f), 0.35f * rim);
        // Squeezing uv.x draws the scratches out sideways; the last factor keeps them off the
        // rust.
        float scratch = Ridge({uv.x * 0.3f, uv.y}, 8, 3, 56, 0.004f) * (1.0f - rust);
        c = glm::mix(c, glm::vec3(0.55f, 0.56f, 0.55f), 0.6f * scratch);
        return Opaque(c * (1.0f + 0.14f * Grain(uv, 57)));
    });
}

void PaintBrick(Image& image) {
    constexpr int kRows = 8, kColumns = 4;
    image.Fill([](glm::vec2 uv) {
        // Running bond: every other row shifted by half a brick.
        float row = uv.y * float(kRows);
        int r = int(row);
        float shifted = uv.x * float(kColumns) + 0.5f * float(r % 2);
        // In shifted rows b reaches kColumns at the right edge: uv.x 0.95 gives 4.3, so b is 4.
        // The modulo in the colour hash turns it into 0, matching the other half of that brick at
        // the left edge.
        int b = int(std::floor(shifted));
        glm::vec2 f{shifted - std::floor(shifted), row - float(r)};
        // A brick is twice as wide as it is high in uv, so doubling the horizontal distance gives
        // mortar the same thickness on all sides.
        float edge = std::min({f.x * 2.0f, f.y, (1.0f - f.x) * 2.0f, 1.0f - f.y});
        glm::vec3 c = glm::mix(glm::vec3(0.36f, 0.16f, 0.11f), glm::vec3(0.5f, 0.25f, 0.16f), Hash(b % kColumns, r, 81));
        c *= 0.8f + 0.35f * Fbm(uv, 16, 4, 82);
        // Soot and grime washed down from the top, worst near the ground.
        c = glm::mix(c, glm::vec3(0.1f, 0.09f, 0.08f), 0.55f * glm::smoothstep(0.45f, 0.8f, Fbm({uv.x, uv.y * 0.3f}, 12, 4, 83)));
        float chip = glm::step(0.8f, Fbm(uv, 48, 3, 84)) * glm::smoothstep(0.2f, 0.05f, edge);
        c = glm::mix(c, glm::vec3(0.3f, 0.28f, 0.25f), chip);
        float mortar = glm::smoothstep(0.09f, 0.05f, edge);
        c = glm::mix(c, glm::vec3(0.33f, 0.32f, 0.29f) * (0.7f + 0.5f * Fbm(uv, 64, 2, 85)), mortar);
        return Opaque(c * (1.0f + 0.12f * Grain(uv, 86)));
    });
}

}  // namespace texgen
