#include "engine/ui/Image.h"

namespace engine {

void Image::Draw(UiDrawList& list, const RectTransform& rect) const {
    if (color.a <= 0.0f) return;  // fully transparent: nothing to draw
    UiDrawEntry& entry = Emit(list);
    entry.position = rect.ScreenRect().min;
    entry.size = rect.ScreenRect().size;
    entry.color = color;
    entry.image = image;
}

}  // namespace engine
