#pragma once
#include "engine/core/Component.h"

namespace engine {

// Root of a tree of widgets. It covers the whole screen; canvases draw in
// `sortOrder` order (higher on top), equal orders in creation order, and
// the widgets of one canvas in hierarchy order (parents under children).
// While a canvas that `blocksInput` is active (a modal menu), the widgets of
// the canvases drawn under it get no input at all: no finger, no press by
// name or role, and they let go of the fingers they held.
class Canvas final : public Component {
public:
    int sortOrder = 0;
    bool blocksInput = false;

    void OnEnable() override;
    void OnDisable() override;

    // Creation rank among canvases, for a stable draw order.
    long Rank() const { return rank_; }

private:
    long rank_ = -1;
};

}  // namespace engine
