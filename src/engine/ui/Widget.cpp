/*
 * Base behaviour of widgets: a layout check at start, numbered draw entries, and letting go of a
 * held pointer on being disabled.
 */
#include "engine/ui/Widget.h"

namespace engine {

void Widget::Start() {
    if (!Layout()) Fault("needs a RectTransform on its object to be laid out");
}

UiDrawEntry& Widget::Emit(UiDrawList& list) {
    UiDrawEntry& entry = list.Next();
    entry.sortKey = int(list.Entries().size());
    return entry;
}

void Widget::OnDisable() {
    if (!heldPointer_) return;
    // Cleared before the callback, so PointerUp already finds no pointer held.
    heldPointer_.reset();
    if (RectTransform* rect = Layout()) PointerUp(nullptr, *rect);
}

}  // namespace engine
