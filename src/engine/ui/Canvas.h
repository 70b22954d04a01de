#pragma once
#include "engine/core/Component.h"

namespace engine {

// Root of a tree of widgets. It covers the whole screen; canvases draw in
// `sortOrder` order (higher on top), equal orders in creation order, and
// the widgets of one canvas in hierarchy order (parents under children).
class Canvas : public Component {
public:
    int sortOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Creation rank among canvases, for a stable draw order.
    long Rank() const { return rank_; }

private:
    long rank_ = -1;
};

}  // namespace engine
