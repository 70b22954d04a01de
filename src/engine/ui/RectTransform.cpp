#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::Place(const Rect& parent, float scale) {
    glm::vec2 anchorLo = parent.min + anchorMin * parent.size;
    glm::vec2 anchorHi = parent.min + anchorMax * parent.size;
    glm::vec2 span = anchorHi - anchorLo;
    glm::vec2 pixelSize = span + size * scale;
    glm::vec2 pivotPoint = anchorLo + pivot * span + position * scale;
    screenRect_.min = pivotPoint - pivot * pixelSize;
    screenRect_.size = glm::max(pixelSize, glm::vec2(0.0f));
    scale_ = scale;
}

}  // namespace engine
