#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

// A label: UTF-8 text in its rect, "\r\n" between lines, wrapped at the
// rect's width. `fontSize` is in reference pixels and scales with the screen.
class Text : public Widget {
public:
    std::string text;
    int fontSize = 24;
    glm::vec4 color{1.0f};
    TextAlign alignment = TextAlign::Left;
    std::string font;  // empty for the default font

    void SetText(std::string_view value) { text.assign(value); }
    const std::string& GetText() const { return text; }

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
    std::span<const TextLine> LinesIn(const RectTransform& rect) const;

    mutable Cache cache_;  // layout is redone only when something it depends on changes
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
