/*
 * Lays out a label's text into lines and emits a draw entry for each one that is not empty.
 * LinesIn keeps the latest layout in cache_ and redoes it when the text, font, pixel size,
 * alignment or rect changes. Foresee and Prepare lay out expected texts ahead of time through that
 * same cache_, so the layout work and the string room come before drawing needs them.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/FontCache.h"
#include "engine/ui/TextWidths.h"
#include "engine/ui/UiSystem.h"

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

// A font size of 18 at scale 1.5 gives 27; a tiny scale still gives 1, which leaves 0 free to mark
// a stale layout.
int Text::PixelSize(float scale) const { return std::max(1, int(std::lround(float(fontSize) * scale))); }

void Text::Foresee(std::string_view value) {
    if (std::find(foreseen_.begin(), foreseen_.end(), value) != foreseen_.end()) return;
    foreseen_.emplace_back(value);
    if (auto* ui = engine().GetSystem<UiSystem>()) ui->Prepare(*this);
}

void Text::Prepare(TextWidths& widths, const Rect& area, float scale) {
    const int pixelSize = PixelSize(scale);
    widths.Fonts().Get(font, pixelSize);  // opened now even with nothing to lay out: a fault shows at once
    const bool same = prepared_.generation == widths.Generation() && prepared_.pixelSize == pixelSize &&
                      prepared_.width == area.size.x && prepared_.font == font;
    if (same && prepared_.foreseen == foreseen_.size()) return;
    if (!same) LayOutAhead(widths, text, pixelSize, area);
    // When nothing else changed, only the texts foreseen since the last call are left to do: with
    // 2 of 3 prepared, the loop starts at index 2.
    for (size_t i = same ? prepared_.foreseen : 0; i < foreseen_.size(); ++i)
        LayOutAhead(widths, foreseen_[i], pixelSize, area);
    prepared_ = {widths.Generation(), pixelSize, area.size.x, font, foreseen_.size()};
    // LayOutAhead may have left another text's lines in cache_.layout; 0 matches no result of
    // PixelSize, so LinesIn cannot return them.
    cache_.pixelSize = 0;  // its own text is laid out again at the next draw, from known widths
}

// Also gives the label's text and its copy room for the text.
void Text::LayOutAhead(TextWidths& widths, std::string_view value, int pixelSize, const Rect& area) {
    auto lines = cache_.layout.LayOut(widths, value, pixelSize, alignment, area, font);
    mostLines_ = std::max(mostLines_, lines.size());
    for (const TextLine& line : lines) longestLine_ = std::max(longestLine_, line.text.size());
    // `value` can be a view of `text` itself; its size then already fits, so the reserve does not
    // move the characters under it.
    text.reserve(value.size());
    cache_.text.reserve(value.size());
}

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
        cache_.layout.LayOut(TextWidths::Of(engine()), text, pixelSize, alignment, area, font);
    }
    return cache_.layout.Lines();
}

void Text::Draw(UiDrawList& list, const RectTransform& rect) const {
    int pixelSize = PixelSize(rect.Scale());
    // Blank lines take no entry, as each line's rect already holds its own place.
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
