/*
 * Resolves anchors, pivot and reference pixels into a screen rect.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectTransform::PlacedIn(const Rect& parent, float scale) const {
    glm::vec2 anchorLo = parent.min + anchorMin * parent.size;
    glm::vec2 anchorHi = parent.min + anchorMax * parent.size;
    glm::vec2 span = anchorHi - anchorLo;
    glm::vec2 pixelSize = span + size * scale;
    // Centred anchors and pivot in a parent 1000 wide from 0, with size 100, no offset and scale
    // 2, put the pivot at 500 and the left edge at 400.
    glm::vec2 pivotPoint = anchorLo + pivot * span + position * scale;
    return Rect{pivotPoint - pivot * pixelSize, glm::max(pixelSize, glm::vec2(0.0f))};
}

}  // namespace engine
