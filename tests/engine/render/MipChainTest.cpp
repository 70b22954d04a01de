// The mip levels made for every picture: the right sizes down to 1x1 for
// square, oblong and odd pictures, and averages that keep a surface's
// brightness (in linear light) and its coverage.
#include <gtest/gtest.h>

#include "engine/render/MipChain.h"

namespace {

std::vector<uint8_t> Picture(int w, int h, auto texel) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto [v, a] = texel(x, y);
            rgba.insert(rgba.end(), {v, v, v, a});
        }
    return rgba;
}

TEST(MipChain, HalvesEveryLevelDownToOnePixel) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        auto base = Picture(c.w, c.h, [](int, int) { return std::pair<uint8_t, uint8_t>{200, 255}; });
        auto levels = engine::MakeMipChain(c.w, c.h, base.data());
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.w << "x" << c.h;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(std::make_pair(levels[i].width, levels[i].height), c.sizes[i]) << c.w << "x" << c.h << " level " << i;
            ASSERT_EQ(levels[i].rgba.size(), size_t(levels[i].width * levels[i].height * 4));
            EXPECT_EQ(levels[i].rgba[0], 200) << "a flat picture stays flat";
        }
    }
}

TEST(MipChain, AveragesColourInLinearLightAndAlphaAsItIs) {
    // A black and white checker with transparent black squares.
    auto base = Picture(4, 4, [](int x, int y) {
        bool white = (x + y) % 2 == 0;
        return std::pair<uint8_t, uint8_t>{white ? 255 : 0, white ? 255 : 0};
    });
    auto levels = engine::MakeMipChain(4, 4, base.data());
    ASSERT_EQ(levels.size(), 2u);
    for (const auto& level : levels)
        for (size_t i = 0; i < level.rgba.size(); i += 4) {
            EXPECT_EQ(level.rgba[i], 180) << "half the light is sqrt(0.5) of white, not mid grey";
            EXPECT_EQ(level.rgba[i + 3], 128) << "half covered";
        }
}

}  // namespace
