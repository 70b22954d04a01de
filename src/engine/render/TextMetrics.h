#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class FontCache;

// The lines of a text: "\n" or "\r\n" ends a line.
std::vector<std::string> SplitLines(const std::string& utf8);

// Pixels from one line's top to the next at `fontSize` (before line spacing).
float LineHeight(FontCache& fonts, int fontSize, const std::string& font = {});

// The width in pixels of one line of UTF-8 text (no line break in it) at `fontSize`.
float LineWidth(FontCache& fonts, const std::string& line, int fontSize, const std::string& font = {});

// The size in pixels of a UTF-8 text drawn at `fontSize` pixels: the widest
// line by the number of lines times the line height times `lineSpacing`.
// Uses the same fonts as the renderer (SDL2_ttf); needs no window or GL.
// An empty font name means the default font.
glm::vec2 MeasureText(FontCache& fonts, const std::string& utf8, int fontSize, float lineSpacing = 1.0f,
                      const std::string& font = {});

}  // namespace engine
