#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// Where a widget sits inside its parent's rect. Values are pixels of the
// 1280x720 reference layout; the UiSystem scales them to the screen.
//   anchorMin/anchorMax: fractions of the parent rect, (0,0) top-left.
//   Equal anchors pin the pivot to one point and `size` is the size.
//   Apart, the rect spans the anchors and `size` is added to that span
//   (so (0,0)-(1,1) with size (0,0) fills the parent).
//   position: offset of the pivot from the anchor point (or span).
//   pivot: the point of the rect that `position` places, (0,0) top-left.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};

    // Places this rect inside `parent` (screen pixels) at `scale` screen pixels per reference pixel.
    void Place(const Rect& parent, float scale) {
        screenRect_ = PlacedIn(parent, scale);
        scale_ = scale;
    }
    // Where Place would put it, leaving its latest layout as it is.
    Rect PlacedIn(const Rect& parent, float scale) const;
    // A canvas's own rect: the whole screen, whatever its values say.
    void Cover(const Rect& screen, float scale) {
        screenRect_ = screen;
        scale_ = scale;
    }

    // Results of the latest layout.
    const Rect& ScreenRect() const { return screenRect_; }
    float Scale() const { return scale_; }

private:
    Rect screenRect_;
    float scale_ = 1.0f;
};

}  // namespace engine
