/*
 * Splits text into lines and measures them with fonts from the FontCache, falling back to
 * estimates from the font size when no font opens.
 */
#include "engine/render/TextMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/FontCache.h"

namespace engine {

std::vector<std::string> SplitLines(const std::string& utf8) {
    // Starting with one line means an empty text counts as one, and "a\n" as two, the second
    // empty.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        // Only a "\r" right before "\n" is dropped; a lone one stays in its line.
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

float LineHeight(FontCache& fonts, int fontSize, const std::string& font) {
    TTF_Font* ttf = fonts.Get(font, fontSize);
    return ttf ? float(TTF_FontLineSkip(ttf)) : float(fontSize);
}

float LineWidth(FontCache& fonts, const std::string& line, int fontSize, const std::string& font) {
    TTF_Font* ttf = fonts.Get(font, fontSize);
    int w = 0, h = 0;
    if (ttf && !line.empty()) TTF_SizeUTF8(ttf, line.c_str(), &w, &h);
    else if (!ttf) w = int(line.size()) * fontSize / 2;  // no font at all: a rough estimate
    return float(w);
}

glm::vec2 MeasureText(FontCache& fonts, const std::string& utf8, int fontSize, float lineSpacing,
                      const std::string& font) {
    auto lines = SplitLines(utf8);
    float width = 0.0f;
    for (const auto& line : lines) width = std::max(width, LineWidth(fonts, line, fontSize, font));
    return {width, float(lines.size()) * LineHeight(fonts, fontSize, font) * lineSpacing};
}

}  // namespace engine
