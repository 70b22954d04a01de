#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

// A label: UTF-8 text in its rect, "\r\n" between lines, wrapped at the
// rect's width. `fontSize` is in reference pixels and scales with the screen.
class Text final : public Widget {
public:
    std::string text;
    int fontSize = 24;
    glm::vec4 color{1.0f};
    TextAlign alignment = TextAlign::Left;
    std::string font;  // empty for the default font

    void SetText(std::string_view value) { text.assign(value); }
    const std::string& GetText() const { return text; }

    // A text this label may show later besides its own (a line of a language
    // table, a counter's number). It is laid out ahead with the label's own text
    // when its canvas is taken in, its scene loads or the screen changes, so
    // showing it later measures nothing and the label's room already fits it.
    void Foresee(std::string_view value);
    // Lays the label's own and foreseen texts out in `area` at `scale`, not yet
    // done for these; the label then lays its text out afresh at its next draw.
    void Prepare(TextWidths& widths, const Rect& area, float scale);
    // The most lines and the longest line, in bytes, of the texts laid out ahead.
    size_t MostLines() const { return mostLines_; }
    size_t LongestLine() const { return longestLine_; }

    void Draw(UiDrawList& list, const RectTransform& rect) const override;
    // Its font size in screen pixels at a UI scale.
    int PixelSize(float scale) const;

private:
    struct Cache {
        std::string text;
        int pixelSize = 0;
        TextAlign alignment = TextAlign::Left;
        std::string font;
        Rect rect;
        TextLayout layout;
    };
    // What the foreseen texts were laid out for.
    struct Prepared {
        uint32_t generation = 0;  // of the widths
        int pixelSize = 0;
        float width = -1.0f;
        std::string font;
        size_t foreseen = 0;  // the first `foreseen` texts of foreseen_
    };
    std::span<const TextLine> LinesIn(const RectTransform& rect) const;
    void LayOutAhead(TextWidths& widths, std::string_view value, int pixelSize, const Rect& area);

    mutable Cache cache_;  // layout is redone only when something it depends on changes
    std::vector<std::string> foreseen_;
    Prepared prepared_;
    size_t mostLines_ = 0;
    size_t longestLine_ = 0;
};

}  // namespace engine

namespace engine {

// Content writes the alignment as "left", "center" or "right".
template <>
struct FieldCodec<TextAlign> {
    static constexpr const char* kKind = "\"left\", \"center\" or \"right\"";
    static std::optional<std::string> Read(const nlohmann::json& j, TextAlign& out, FieldContext&);
};

}  // namespace engine
