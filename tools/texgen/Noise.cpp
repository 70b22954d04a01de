/*
 * Supplies repeatable noise: a lattice hash, smooth noise blended from it, layered octaves, and
 * thin lines drawn from those layers.
 */
#include "Noise.h"

#include <cmath>

namespace texgen {

float Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so both 0 and 1 can occur.
    return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

float Noise(glm::vec2 uv, int cells, uint32_t seed) {
    glm::vec2 p = uv * float(cells);
    glm::vec2 cell = glm::floor(p);
    glm::vec2 f = p - cell;
    glm::vec2 s = f * f * (3.0f - 2.0f * f);
    // Adding `cells` handles negatives: with 4 cells, -1 becomes 3 and 4 becomes 0, so opposite
    // edges share hashes.
    auto wrap = [cells](int i) { return ((i % cells) + cells) % cells; };
    int x0 = wrap(int(cell.x)), y0 = wrap(int(cell.y)), x1 = wrap(int(cell.x) + 1), y1 = wrap(int(cell.y) + 1);
    float top = glm::mix(Hash(x0, y0, seed), Hash(x1, y0, seed), s.x);
    float bottom = glm::mix(Hash(x0, y1, seed), Hash(x1, y1, seed), s.x);
    return glm::mix(top, bottom, s.y);
}

float Fbm(glm::vec2 uv, int cells, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * Noise(uv, cells << i, seed + uint32_t(i) * 101u);
        total += weight;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.875 in total; dividing restores 0..1. `octaves` must be at least 1.
    return sum / total;
}

float Ridge(glm::vec2 uv, int cells, int octaves, uint32_t seed, float width) {
    // With width 0.006, an Fbm of 0.503 lies halfway down the line's flank and gives 0.5.
    float d = std::abs(Fbm(uv, cells, octaves, seed) - 0.5f);
    return glm::clamp(1.0f - d / width, 0.0f, 1.0f);
}

float Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ & 0xFFFFFFu) / float(0xFFFFFF);
}

}  // namespace texgen
