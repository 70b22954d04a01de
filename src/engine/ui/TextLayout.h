#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class FontCache;

// Size in pixels of one line of UTF-8 text at a pixel font size: its width
// and the distance from one line to the next. An empty font name is the default font.
glm::vec2 MeasureLine(FontCache& fonts, std::string_view utf8, int fontSize, const std::string& font = {});

struct TextLine {
    std::string text;
    Rect rect;  // where the line is drawn, screen pixels
};

// Lines of a text laid out in a rect: "\r\n" (or "\n") starts a new line, a
// line wider than the rect wraps at its last fitting space, each line is
// aligned inside the rect, and lines run down from the rect's top.
std::vector<TextLine> LayOutText(FontCache& fonts, std::string_view utf8, int fontSize, TextAlign align,
                                 const Rect& rect, const std::string& font = {});

}  // namespace engine
