#pragma once
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class FontCache;
class TextWidths;

// Size in pixels of one line of UTF-8 text at a pixel font size, freshly
// measured: its width and the distance from one line to the next. An empty
// font name is the default font.
glm::vec2 MeasureLine(FontCache& fonts, const std::string& line, int fontSize, const std::string& font = {});

struct TextLine {
    std::string text;
    Rect rect;  // where the line is drawn, screen pixels
};

// Lines of a text laid out in a rect: "\r\n" (or "\n") starts a new line, a
// line wider than the rect wraps at its last fitting space, each line is
// aligned inside the rect, and lines run down from the rect's top. A layout
// keeps the room of the one before it: laying out a label's new text
// allocates only when it outgrows every earlier one, and measures only the
// pieces `widths` does not know yet.
class TextLayout {
public:
    // Lays the text out; the lines stay until the next layout.
    std::span<const TextLine> LayOut(TextWidths& widths, std::string_view utf8, int fontSize, TextAlign align,
                                     const Rect& rect, const std::string& font = {});
    std::span<const TextLine> Lines() const { return {lines_.data(), count_}; }

private:
    struct Style {
        TextWidths& widths;
        int fontSize;
        TextAlign align;
        const Rect& rect;
        const std::string& font;
    };
    void Wrap(const Style& style, std::string_view line);
    glm::vec2 Measure(const Style& style, std::string_view piece);
    void Add(const Style& style, std::string_view piece, glm::vec2 size);

    std::vector<TextLine> lines_;  // the first count_ are the layout's; the rest keep their room
    size_t count_ = 0;
    float nextY_ = 0.0f;
    std::vector<size_t> spaces_;  // Wrap's list, kept for its capacity
};

}  // namespace engine
