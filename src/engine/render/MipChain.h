#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// One level of a picture's mip chain: RGBA8 pixels, rows top to bottom.
struct MipLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The levels below a picture, each half the size of the one above (at least
// 1), down to 1x1. Each texel averages a 2x2 block; colour is averaged in
// linear light (gamma 2, as the scene shader decodes), alpha as it is. Made
// on the CPU because a driver's first mip generation is slow to set up.
std::vector<MipLevel> MakeMipChain(int width, int height, const uint8_t* rgba);

}  // namespace engine
