#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/FontCache.h"

namespace engine {

// One line of text as coverage: `alpha` holds size.x * size.y bytes, top row first.
struct TextRaster {
    glm::ivec2 size{0};
    std::vector<unsigned char> alpha;
};

// Renders one UTF-8 line with the interface's fonts (SDL2_ttf), on the CPU:
// no window or GL needed. Empty for an empty line or when no font opens.
TextRaster RasterizeLine(FontCache& fonts, const std::string& utf8, int fontSize, const std::string& font = {});

}  // namespace engine
