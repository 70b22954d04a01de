#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Engine;
class FontCache;

// The widths of the pieces of text the labels lay out, per font and pixel
// size, measured once with the fonts (exactly what a fresh measure gives) and
// looked up after: a piece measured before costs no shaping and no allocation.
// Holds what was measured since the last Clear, so it is bounded by the texts
// shown and foreseen in the styles in use.
class TextWidths : public System {
public:
    explicit TextWidths(FontCache& fonts) : fonts_(fonts) {}

    // The engine's widths, measured with its fonts; as FontCache::Of, not to be
    // first called from inside a system hook.
    static TextWidths& Of(Engine& engine);

    // The width in pixels of one line of UTF-8 text (no line break in it).
    float Width(std::string_view piece, int fontSize, const std::string& font);
    // Pixels from one line's top to the next.
    float Height(int fontSize, const std::string& font);
    FontCache& Fonts() { return fonts_; }

    // Forgets every width (the styles in use changed); the generation counts the clears.
    void Clear();
    uint32_t Generation() const { return generation_; }
    // Pieces measured with the fonts so far: a frame that only looks widths up leaves it as it is.
    uint64_t Measured() const { return measured_; }

private:
    struct Style {
        std::string font;
        int size;
        std::map<std::string, float, std::less<>> widths;
    };
    Style& StyleOf(int fontSize, const std::string& font);

    FontCache& fonts_;
    std::vector<Style> styles_;
    std::string piece_;  // the piece being measured, as the fonts take it
    uint32_t generation_ = 0;
    uint64_t measured_ = 0;
};

}  // namespace engine
