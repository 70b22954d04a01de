#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

// What the interface hands to the renderer each frame: entries in draw order.
struct UiDrawEntry {
    Rect rect;               // screen pixels
    glm::vec4 color{1.0f};
    std::string image;       // texture name, empty for a flat colour
    std::string text;        // one laid-out line of text, drawn from the rect's top-left
    int fontSize = 0;        // screen pixels
    std::string font;        // empty for the default font
    int sortKey = 0;
};

struct UiDrawList {
    std::vector<UiDrawEntry> entries;
    void Clear() { entries.clear(); }
};

// The two ways widgets draw; the only code that knows the entry layout.
void DrawQuad(UiDrawList& list, const Rect& rect, const glm::vec4& color, const std::string& image);
void DrawTextLine(UiDrawList& list, const Rect& rect, const glm::vec4& color, const std::string& text, int fontSize,
                  const std::string& font);

}  // namespace engine
