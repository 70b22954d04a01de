// The textures the build paints into content/images/: every planned picture
// is there, of its planned power-of-two size, with real detail in it rather
// than one flat colour, and opaque except where it is meant to let light through.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <memory>
#include <set>

namespace {

struct PlannedTexture {
    const char* name;
    int width, height;
    bool seeThrough;  // has transparent parts (hair tips)
};

const PlannedTexture kPlanned[] = {
    {"wall_plaster", 512, 512, false}, {"floor_tiles", 512, 512, false},    {"concrete", 256, 256, false},
    {"wood_dark", 512, 512, false},    {"metal_rust", 256, 256, false},     {"cassette_label", 256, 256, false},
    {"poster", 256, 512, false},       {"mireva_face", 512, 512, false},    {"mireva_hair", 256, 512, true},
    {"mireva_dress", 512, 512, false}, {"mireva_skin", 256, 256, false},
};

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

class TextureContent : public ::testing::TestWithParam<PlannedTexture> {};

TEST_P(TextureContent, IsThereOfItsSizeDetailedAndOpaqueAsPlanned) {
    const PlannedTexture& p = GetParam();
    std::string path = std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/images/" + p.name + ".png";
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
    ASSERT_TRUE(pixels) << path << ": " << stbi_failure_reason() << " (the build writes content/images/ with tools/texgen)";
    EXPECT_EQ(w, p.width);
    EXPECT_EQ(h, p.height);
    EXPECT_TRUE(PowerOfTwo(w) && PowerOfTwo(h)) << "mip levels halve evenly only on powers of two";

    // Detail: brightness spreads over many levels, in every quarter of the picture.
    std::set<int> levels;
    int transparent = 0;
    for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx) {
            double sum = 0, squares = 0;
            int count = 0;
            for (int y = qy * h / 2; y < (qy + 1) * h / 2; ++y)
                for (int x = qx * w / 2; x < (qx + 1) * w / 2; ++x, ++count) {
                    const stbi_uc* px = pixels.get() + (size_t(y) * size_t(w) + size_t(x)) * 4;
                    double luma = 0.3 * px[0] + 0.59 * px[1] + 0.11 * px[2];
                    sum += luma;
                    squares += luma * luma;
                    levels.insert(int(luma));
                    transparent += px[3] < 128;
                }
            double mean = sum / count, deviation = std::sqrt(std::max(0.0, squares / count - mean * mean));
            EXPECT_GT(deviation, 1.5) << "quarter " << qx << "," << qy << " is flat";
        }
    EXPECT_GT(levels.size(), 24u) << "too few brightness levels to read as a surface";
    if (p.seeThrough) EXPECT_GT(transparent, w * h / 20) << "no see-through parts";
    else EXPECT_EQ(transparent, 0);
}

INSTANTIATE_TEST_SUITE_P(Planned, TextureContent, ::testing::ValuesIn(kPlanned),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
