#include "engine/ui/TextLayout.h"

#include <optional>

#include "engine/render/TextMetrics.h"
#include "engine/ui/TextWidths.h"

namespace engine {

glm::vec2 MeasureLine(FontCache& fonts, const std::string& line, int fontSize, const std::string& font) {
    return {LineWidth(fonts, line, fontSize, font), LineHeight(fonts, fontSize, font)};
}

std::span<const TextLine> TextLayout::LayOut(TextWidths& widths, std::string_view utf8, int fontSize, TextAlign align,
                                             const Rect& rect, const std::string& font) {
    const Style style{widths, fontSize, align, rect, font};
    count_ = 0;
    nextY_ = rect.min.y;
    for (size_t start = 0; start <= utf8.size();) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (end < utf8.size() || !line.empty()) Wrap(style, line);
        start = end + 1;
    }
    return Lines();
}

// Splits one line of text into the pieces that fit the rect's width, breaking
// at spaces. A single word wider than the rect stays whole and overflows.
void TextLayout::Wrap(const Style& style, std::string_view line) {
    const float width = style.rect.size.x;
    for (;;) {
        glm::vec2 whole = Measure(style, line);
        if (whole.x <= width) return Add(style, line, whole);
        spaces_.clear();
        for (size_t i = line.find(' ', 1); i != std::string_view::npos; i = line.find(' ', i + 1)) spaces_.push_back(i);
        if (spaces_.empty()) return Add(style, line, whole);
        // Widths grow with the prefix, so the last fitting space is found by halving.
        // The first space is taken even when its word overflows.
        size_t lo = 0, hi = spaces_.size();
        std::optional<glm::vec2> fitting;  // the size of the prefix up to spaces_[lo], once measured
        while (hi - lo > 1) {
            size_t mid = (lo + hi) / 2;
            glm::vec2 prefix = Measure(style, line.substr(0, spaces_[mid]));
            if (prefix.x <= width) {
                lo = mid;
                fitting = prefix;
            } else {
                hi = mid;
            }
        }
        size_t cut = spaces_[lo];
        std::string_view piece = line.substr(0, cut);
        Add(style, piece, fitting ? *fitting : Measure(style, piece));
        size_t next = line.find_first_not_of(' ', cut);
        if (next == std::string_view::npos) return;
        line.remove_prefix(next);
    }
}

glm::vec2 TextLayout::Measure(const Style& style, std::string_view piece) {
    return {style.widths.Width(piece, style.fontSize, style.font), style.widths.Height(style.fontSize, style.font)};
}

// The next line, of the size measured, aligned in the rect below the one before.
void TextLayout::Add(const Style& style, std::string_view piece, glm::vec2 size) {
    float slack = style.rect.size.x - size.x;
    float x = style.rect.min.x +
              (style.align == TextAlign::Center ? slack * 0.5f : style.align == TextAlign::Right ? slack : 0.0f);
    if (count_ == lines_.size()) lines_.emplace_back();
    TextLine& line = lines_[count_++];
    line.text.assign(piece);
    line.rect = Rect{{x, nextY_}, size};
    nextY_ += size.y;
}

}  // namespace engine
