#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/FontCache.h"

namespace engine {

std::optional<std::string> FieldCodec<TextAlign>::Read(const nlohmann::json& j, TextAlign& out, FieldContext&) {
    static const std::pair<const char*, TextAlign> kNames[] = {
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
    for (const auto& [name, align] : kNames)
        if (j.is_string() && j.get<std::string>() == name) {
            out = align;
            return std::nullopt;
        }
    return std::string("expected ") + kKind;
}

int Text::PixelSize(float scale) const { return std::max(1, int(std::lround(float(fontSize) * scale))); }

std::span<const TextLine> Text::LinesIn(const RectTransform& rect) const {
    int pixelSize = PixelSize(rect.Scale());
    const Rect& area = rect.ScreenRect();
    if (cache_.text != text || cache_.pixelSize != pixelSize || cache_.alignment != alignment || cache_.font != font ||
        cache_.rect.min != area.min || cache_.rect.size != area.size) {
        cache_.text = text;
        cache_.pixelSize = pixelSize;
        cache_.alignment = alignment;
        cache_.font = font;
        cache_.rect = area;
        cache_.layout.LayOut(FontCache::Of(engine()), text, pixelSize, alignment, area, font);
    }
    return cache_.layout.Lines();
}

void Text::Draw(UiDrawList& list, const RectTransform& rect) const {
    int pixelSize = PixelSize(rect.Scale());
    for (const TextLine& line : LinesIn(rect))
        if (!line.text.empty()) {
            UiDrawEntry& entry = Emit(list);
            entry.position = line.rect.min;
            entry.size = line.rect.size;
            entry.color = color;
            entry.text = line.text;
            entry.fontSize = pixelSize;
            entry.font = font;
        }
}

}  // namespace engine
