#include "engine/ui/TextLayout.h"

#include <cmath>

namespace engine {

namespace {

size_t CountCodePoints(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Splits one line of text into the pieces that fit `width`, breaking at spaces.
// A single word wider than the rect stays whole and overflows.
void Wrap(std::string_view line, int fontSize, float width, std::vector<std::string>& out) {
    for (;;) {
        if (MeasureLine(line, fontSize).x <= width) {
            out.emplace_back(line);
            return;
        }
        size_t cut = std::string_view::npos;
        for (size_t i = line.find(' ', 1); i != std::string_view::npos; i = line.find(' ', i + 1)) {
            if (cut != std::string_view::npos && MeasureLine(line.substr(0, i), fontSize).x > width) break;
            cut = i;  // the first space is taken even when its word overflows
        }
        if (cut == std::string_view::npos) {
            out.emplace_back(line);
            return;
        }
        out.emplace_back(line.substr(0, cut));
        size_t next = line.find_first_not_of(' ', cut);
        if (next == std::string_view::npos) return;
        line.remove_prefix(next);
    }
}

}  // namespace

glm::vec2 MeasureLine(std::string_view utf8, int fontSize) {
    // Estimate until glyph metrics are available: a fixed advance per character.
    return {std::ceil(float(CountCodePoints(utf8)) * 0.55f * float(fontSize)), std::ceil(1.2f * float(fontSize))};
}

std::vector<TextLine> LayOutText(std::string_view utf8, int fontSize, TextAlign align, const Rect& rect) {
    std::vector<std::string> pieces;
    for (size_t start = 0; start <= utf8.size();) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (end < utf8.size() || !line.empty()) Wrap(line, fontSize, rect.size.x, pieces);
        start = end + 1;
    }
    std::vector<TextLine> lines;
    float y = rect.min.y;
    for (std::string& piece : pieces) {
        glm::vec2 size = MeasureLine(piece, fontSize);
        float slack = rect.size.x - size.x;
        float x = rect.min.x + (align == TextAlign::Center ? slack * 0.5f : align == TextAlign::Right ? slack : 0.0f);
        lines.push_back({std::move(piece), Rect{{x, y}, size}});
        y += size.y;
    }
    return lines;
}

}  // namespace engine
