/*
 * Builds the smaller levels of an RGBA8 picture by halving it again and again. MakeMipChain feeds
 * each new level back into Halve as the next source until both sides are 1.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

MipLevel Halve(int width, int height, const uint8_t* rgba) {
    MipLevel next{std::max(1, width / 2), std::max(1, height / 2), {}};
    next.rgba.resize(size_t(next.width) * size_t(next.height) * 4);
    for (int y = 0; y < next.height; ++y)
        for (int x = 0; x < next.width; ++x) {
            // The clamp matters once a side is down to 1: with width 1 both samples are column 0,
            // so the sum still has four terms.
            const int xs[2] = {std::min(2 * x, width - 1), std::min(2 * x + 1, width - 1)};
            const int ys[2] = {std::min(2 * y, height - 1), std::min(2 * y + 1, height - 1)};
            float sums[4] = {0, 0, 0, 0};
            for (int sy : ys)
                for (int sx : xs) {
                    const uint8_t* p = rgba + (size_t(sy) * size_t(width) + size_t(sx)) * 4;
                    for (int c = 0; c < 3; ++c) sums[c] += float(p[c]) * float(p[c]);
                    sums[3] += float(p[3]);
                }
            uint8_t* out = &next.rgba[(size_t(y) * size_t(next.width) + size_t(x)) * 4];
            // Two texels of 0 and two of 255 give sqrt(130050 / 4), rounded to 180; a plain
            // average would give 128.
            for (int c = 0; c < 3; ++c) out[c] = uint8_t(std::lround(std::sqrt(sums[c] / 4.0f)));
            out[3] = uint8_t(std::lround(sums[3] / 4.0f));
        }
    return next;
}

}  // namespace

std::vector<MipLevel> MakeMipChain(int width, int height, const uint8_t* rgba) {
    std::vector<MipLevel> levels;
    // A 5x3 picture gives 2x1 and then 1x1; a 1x1 picture gives no levels.
    while (width > 1 || height > 1) {
        levels.push_back(Halve(width, height, rgba));
        width = levels.back().width;
        height = levels.back().height;
        rgba = levels.back().rgba.data();
    }
    return levels;
}

}  // namespace engine
