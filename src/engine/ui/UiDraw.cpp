/*
 * Appends a quad or a text line as one entry, whose sort key is the list's length before it, so
 * keys count up from 0.
 */
#include "engine/ui/UiDraw.h"

namespace engine {

void DrawQuad(UiDrawList& list, const Rect& rect, const glm::vec4& color, const std::string& image) {
    int key = int(list.entries.size());
    list.entries.push_back({rect, color, image, {}, 0, {}, key});
}

void DrawTextLine(UiDrawList& list, const Rect& rect, const glm::vec4& color, const std::string& text, int fontSize,
                  const std::string& font) {
    int key = int(list.entries.size());
    list.entries.push_back({rect, color, {}, text, fontSize, font, key});
}

}  // namespace engine
