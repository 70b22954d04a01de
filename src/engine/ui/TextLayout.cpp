#include "engine/ui/TextLayout.h"

#include "engine/render/TextMetrics.h"

namespace engine {

namespace {

// Splits one line of text into the pieces that fit `width`, breaking at spaces.
// A single word wider than the rect stays whole and overflows.
void Wrap(FontCache& fonts, std::string_view line, int fontSize, const std::string& font, float width,
          std::vector<std::string>& out) {
    for (;;) {
        if (MeasureLine(fonts, line, fontSize, font).x <= width) {
            out.emplace_back(line);
            return;
        }
        std::vector<size_t> spaces;
        for (size_t i = line.find(' ', 1); i != std::string_view::npos; i = line.find(' ', i + 1)) spaces.push_back(i);
        if (spaces.empty()) {
            out.emplace_back(line);
            return;
        }
        // Widths grow with the prefix, so the last fitting space is found by halving.
        // The first space is taken even when its word overflows.
        size_t lo = 0, hi = spaces.size();
        while (hi - lo > 1) {
            size_t mid = (lo + hi) / 2;
            if (MeasureLine(fonts, line.substr(0, spaces[mid]), fontSize, font).x <= width) lo = mid;
            else hi = mid;
        }
        size_t cut = spaces[lo];
        out.emplace_back(line.substr(0, cut));
        size_t next = line.find_first_not_of(' ', cut);
        if (next == std::string_view::npos) return;
        line.remove_prefix(next);
    }
}

}  // namespace

glm::vec2 MeasureLine(FontCache& fonts, std::string_view utf8, int fontSize, const std::string& font) {
    return MeasureText(fonts, std::string(utf8), fontSize, 1.0f, font);
}

std::vector<TextLine> LayOutText(FontCache& fonts, std::string_view utf8, int fontSize, TextAlign align,
                                 const Rect& rect, const std::string& font) {
    std::vector<std::string> pieces;
    for (size_t start = 0; start <= utf8.size();) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (end < utf8.size() || !line.empty()) Wrap(fonts, line, fontSize, font, rect.size.x, pieces);
        start = end + 1;
    }
    std::vector<TextLine> lines;
    float y = rect.min.y;
    for (std::string& piece : pieces) {
        glm::vec2 size = MeasureLine(fonts, piece, fontSize, font);
        float slack = rect.size.x - size.x;
        float x = rect.min.x + (align == TextAlign::Center ? slack * 0.5f : align == TextAlign::Right ? slack : 0.0f);
        lines.push_back({std::move(piece), Rect{{x, y}, size}});
        y += size.y;
    }
    return lines;
}

}  // namespace engine
