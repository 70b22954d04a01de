/*
 * Looks a piece's width up in the map of its font and size, and on a miss measures it with the
 * fonts and keeps the result until Clear.
 */
#include "engine/ui/TextWidths.h"

#include "engine/core/Engine.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextMetrics.h"

namespace engine {

TextWidths& TextWidths::Of(Engine& engine) {
    if (auto* widths = engine.GetSystem<TextWidths>()) return *widths;
    return engine.AddSystem<TextWidths>(FontCache::Of(engine));
}

TextWidths::Style& TextWidths::StyleOf(int fontSize, const std::string& font) {
    for (Style& style : styles_)
        if (style.size == fontSize && style.font == font) return style;
    // Growing the vector can move the styles, so a Style reference holds only until the next
    // StyleOf or Clear.
    return styles_.emplace_back(Style{font, fontSize, {}});
}

float TextWidths::Width(std::string_view piece, int fontSize, const std::string& font) {
    auto& widths = StyleOf(fontSize, font).widths;
    auto it = widths.find(piece);
    if (it != widths.end()) return it->second;
    piece_.assign(piece);
    ++measured_;
    return widths.emplace(piece_, LineWidth(fonts_, piece_, fontSize, font)).first->second;
}

float TextWidths::Height(int fontSize, const std::string& font) { return LineHeight(fonts_, fontSize, font); }

void TextWidths::Clear() {
    styles_.clear();
    ++generation_;
}

}  // namespace engine
