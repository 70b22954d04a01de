/*
 * Converts a float picture to tightly packed 8-bit RGBA and saves it as PNG.
 */
#include "Image.h"

#include <stb_image_write.h>

#include <cstdint>

namespace texgen {

std::string WritePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes(image.pixels.size() * 4);
    // Clamping keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 128.
    for (size_t i = 0; i < image.pixels.size(); ++i)
        for (int c = 0; c < 4; ++c)
            bytes[i * 4 + size_t(c)] = uint8_t(glm::clamp(image.pixels[i][c], 0.0f, 1.0f) * 255.0f + 0.5f);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, bytes.data(), image.width * 4))
        return path + ": cannot write the PNG";
    return {};
}

}  // namespace texgen
