#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace texgen {

// An RGBA picture being painted, sRGB colours 0..1, row 0 at the top.
struct Image {
    int width = 0, height = 0;
    std::vector<glm::vec4> pixels;

    Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), glm::vec4(0, 0, 0, 1)) {}
    glm::vec4& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // The texture coordinate of a pixel's centre: (0,0) top-left, (1,1) bottom-right.
    glm::vec2 Uv(int x, int y) const { return {(float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height)}; }

    // Sets every pixel to paint(uv).
    template <class F>
    void Fill(F paint) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) At(x, y) = paint(Uv(x, y));
    }
};

// Writes the picture as an 8-bit RGBA PNG; an error text naming the file, or empty.
std::string WritePng(const Image& image, const std::string& path);

}  // namespace texgen
