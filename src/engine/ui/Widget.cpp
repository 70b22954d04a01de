#include "engine/ui/Widget.h"

namespace engine {

void Widget::Start() {
    if (!Layout()) Fault("needs a RectTransform on its object to be laid out");
}

void Widget::Add(UiDrawList& list, UiDrawEntry entry) {
    entry.sortKey = int(list.Entries().size());
    list.Add(std::move(entry));
}

void Widget::OnDisable() {
    if (!heldPointer_) return;
    heldPointer_.reset();
    if (RectTransform* rect = Layout()) PointerUp(nullptr, *rect);
}

}  // namespace engine
