#include "engine/ui/Image.h"

#include "engine/ui/UiDraw.h"

namespace engine {

void Image::Draw(UiDrawList& list, const RectTransform& rect) const {
    if (color.a <= 0.0f) return;  // fully transparent: nothing to draw
    DrawQuad(list, rect.ScreenRect(), color, image);
}

}  // namespace engine
