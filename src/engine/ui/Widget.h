#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Base of every visible or touchable interface element. The UiSystem visits
// the widgets of each canvas in draw order: it gives each its pointers, lets it
// read the frame's other input and asks it to draw.
class Widget : public Component {
public:
    void Start() override;
    void OnDisable() override;

    // The layout of this widget's object; null when it has none.
    RectTransform* Layout() const { return gameObject().GetComponent<RectTransform>(); }

    // Appends this widget's look to the frame's draw list.
    virtual void Draw(UiDrawList&, const RectTransform&) const {}

    // A press inside the rect is offered to the topmost widget that takes pointers;
    // it then holds the pointer until the finger lifts.
    virtual bool TakesPointers() const { return false; }
    virtual void PointerDown(const Pointer&, const RectTransform&) {}
    // Every frame while held, the press frame included.
    virtual void PointerDrag(const Pointer&, const RectTransform&) {}
    // The finger lifted (the pointer of its last frame), or null when the
    // widget was switched off while holding it.
    virtual void PointerUp(const Pointer*, const RectTransform&) {}
    // Once a frame after the pointers: keyboard, gamepad and scenario input.
    virtual void ReadInput(const Input&, const RectTransform&) {}

    std::optional<int> HeldPointer() const { return heldPointer_; }

protected:
    // This frame's next draw entry; entries keep the order widgets add them in.
    static UiDrawEntry& Emit(UiDrawList& list);

private:
    friend class UiSystem;
    std::optional<int> heldPointer_;
};

}  // namespace engine
