/*
 * Lays the canvases out twice a frame, once to hand out input and once to draw. Collect sorts the
 * canvases, walks their object trees and fills visible_ in draw order; Dispatch reads that list
 * backwards to find the widget a new finger lands on, and OnEndFrame reads it forwards to draw.
 * Labels are prepared apart from this, when a canvas is added, a scene loads or the scale changes,
 * and preparedScale_ tells whether that work still fits the screen. What each object holds is
 * cached in parts_ by its slot.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/FontCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWidths.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

Pointer* FindPointer(Input& input, int id) {
    for (Pointer& p : input.Pointers())
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace

float UiSystem::ScaleFor(glm::vec2 screenSize) {
    // The smaller ratio wins, so nothing of the reference layout is cut off: 2400x1080 gives
    // min(1.875, 1.5) = 1.5.
    return std::min(screenSize.x / kReferenceSize.x, screenSize.y / kReferenceSize.y);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // A canvas added twice would be laid out, drawn and given input twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
    PrepareTree(canvas.gameObject());
}

void UiSystem::PrepareTree(const GameObject& object) {
    for (const auto& c : object.Components())
        if (auto* text = dynamic_cast<Text*>(c.get())) Prepare(*text);
    for (const GameObject* child : object.Children()) PrepareTree(*child);
}

void UiSystem::Prepare(Text& label) {
    Engine& engine = label.engine();
    auto* widths = engine.GetSystem<TextWidths>();
    if (!widths) return;
    const glm::vec2 screenSize = engine.GetInput().ScreenSize();
    const float scale = ScaleFor(screenSize);
    // At a new scale the widths kept so far belong to other pixel sizes, so the whole set is
    // prepared again instead of this one label.
    if (scale != preparedScale_) return PrepareAll(engine);
    if (auto area = PlacedRect(label.gameObject(), Rect{{0.0f, 0.0f}, screenSize}, scale))
        label.Prepare(*widths, *area, scale);
}

std::optional<Rect> UiSystem::PlacedRect(const GameObject& object, const Rect& screen, float scale) {
    const Parts& parts = PartsOf(object);
    std::optional<Rect> parent;
    if (parts.canvas) parent = screen;  // a canvas covers the screen whatever its rect says
    else if (object.Parent()) parent = PlacedRect(*object.Parent(), screen, scale);
    if (!parent || parts.canvas || !parts.rect) return parent;
    return parts.rect->PlacedIn(*parent, scale);
}

void UiSystem::PrepareAll(Engine& engine) {
    auto* widths = engine.GetSystem<TextWidths>();
    if (!widths) return;
    // Must be set before PrepareLoaded: Prepare comes back here for as long as the two scales
    // differ, and would do so without end.
    preparedScale_ = ScaleFor(engine.GetInput().ScreenSize());
    widths->Clear();
    PrepareLoaded(engine);
}

// The draw list gets room for every widget shown at once, each label with
// its most lines, and for the longest line.
void UiSystem::PrepareLoaded(Engine& engine) {
    size_t entries = 0, longestLine = 0;
    for (const GameObject* object : engine.AllObjects())
        for (Widget* widget : PartsOf(*object).widgets) {
            auto* text = dynamic_cast<Text*>(widget);
            if (!text) {
                ++entries;
                continue;
            }
            Prepare(*text);
            // Read after Prepare, which lays the texts out and so settles these counts. Two images
            // and a label of at most 4 lines ask for 6 entries.
            entries += text->MostLines();
            longestLine = std::max(longestLine, text->LongestLine());
        }
    if (auto* list = engine.GetSystem<UiDrawList>()) list->Reserve(entries, longestLine);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::OnInput(Engine& engine) {
    Collect(engine);
    Dispatch(engine.GetInput());
}

void UiSystem::OnEndFrame(Engine& engine) {
    // Collected again because anything that ran since OnInput may have moved, shown or switched
    // off widgets, and the pointers in visible_ are good for one call only.
    Collect(engine);
    UiDrawList& list = UiDrawList::Of(engine);
    list.Clear();
    for (const Visible& v : visible_) v.widget->Draw(list, *v.rect);
}

void UiSystem::Collect(Engine& engine) {
    if (ScaleFor(engine.GetInput().ScreenSize()) != preparedScale_) PrepareAll(engine);
    // The rank breaks ties, so a plain sort is stable here (and needs no buffer).
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->Rank() < b->Rank();
    });
    visible_.clear();
    firstReached_ = 0;
    const glm::vec2 screenSize = engine.GetInput().ScreenSize();
    Rect screen{{0.0f, 0.0f}, screenSize};
    float scale = ScaleFor(screenSize);
    for (Canvas* canvas : canvases_) {
        // The last blocking canvas in sort order decides. With canvases of 3, 2 and 4 widgets and
        // the second one blocking, this becomes 3: the first canvas gets no input, while the
        // blocking one and the one above it do.
        if (canvas->blocksInput) firstReached_ = visible_.size();
        LayOut(canvas->gameObject(), screen, scale, true);
    }
}

void UiSystem::OnSceneLoaded(Engine& engine, const Prototype&) { PrepareLoaded(engine); }

const UiSystem::Parts& UiSystem::PartsOf(const GameObject& object) {
    ObjectHandle handle = object.Handle();
    if (handle.index >= parts_.size()) parts_.resize(handle.index + 1);
    Parts& parts = parts_[handle.index];
    // A slot taken over by another object shows in the generation, an added component in the
    // count; either one rebuilds the entry.
    if (parts.generation == handle.generation && parts.components == object.Components().size()) return parts;
    parts.generation = handle.generation;
    parts.components = object.Components().size();
    parts.rect = object.GetComponent<RectTransform>();
    parts.canvas = object.GetComponent<Canvas>() != nullptr;
    parts.widgets.clear();
    for (const auto& c : object.Components())
        if (auto* widget = dynamic_cast<Widget*>(c.get())) parts.widgets.push_back(widget);
    return parts;
}

// Places an object before its children, since they are anchored in its fresh screen rect, and
// lists its widgets before theirs, so children draw over their parent. An inactive object ends the
// walk for its whole subtree.
void UiSystem::LayOut(GameObject& object, const Rect& parent, float scale, bool canvasRoot) {
    if (!object.ActiveInHierarchy()) return;
    const Parts& parts = PartsOf(object);
    if (!canvasRoot && parts.canvas) return;  // a nested canvas lays out on its own
    RectTransform* rect = parts.rect;
    if (rect) {
        if (canvasRoot) rect->Cover(parent, scale);
        else rect->Place(parent, scale);
    }
    // Without a RectTransform an object's widgets are neither drawn nor given input, but its
    // children are still laid out, in the rect passed down from above.
    if (rect)
        for (Widget* widget : parts.widgets)
            if (widget->IsActiveAndEnabled()) visible_.push_back({widget, rect});
    const Rect& inner = rect ? rect->ScreenRect() : parent;
    for (GameObject* child : object.Children()) LayOut(*child, inner, scale, false);
}

void UiSystem::ReleaseBlocked() {
    for (size_t i = 0; i < firstReached_; ++i) {
        Widget& w = *visible_[i].widget;
        if (!w.heldPointer_) continue;
        w.heldPointer_.reset();
        // Null tells the widget that its finger was taken away, not lifted over it.
        w.PointerUp(nullptr, *visible_[i].rect);
    }
}

void UiSystem::Dispatch(Input& input) {
    ReleaseBlocked();
    const auto reached = visible_.begin() + std::ptrdiff_t(firstReached_);
    // New fingers go to the topmost widget under them that takes pointers.
    for (Pointer& p : input.Pointers()) {
        if (!p.pressedThisFrame || p.claimed) continue;
        // Backwards from the last drawn, so the topmost comes first, and stopping before the
        // blocked widgets. One that is already held or takes no pointers is passed over, and the
        // press falls through to the next below.
        for (auto v = visible_.rbegin(); v != std::make_reverse_iterator(reached); ++v) {
            Widget& w = *v->widget;
            if (w.heldPointer_ || !w.TakesPointers() || !v->rect->ScreenRect().Contains(p.pressPosition)) continue;
            p.claimed = true;
            w.heldPointer_ = p.id;
            w.PointerDown(p, *v->rect);
            break;
        }
    }
    // Held fingers drag until they lift (a tap may lift in its press frame).
    // Bindings called on the way may switch widgets off: those are skipped.
    for (const Visible& v : visible_) {
        Widget& w = *v.widget;
        if (!w.heldPointer_ || !w.IsActiveAndEnabled()) continue;
        // A finger claimed in the loop above is found here too, so a widget gets its first
        // PointerDrag, or its PointerUp after a quick tap, in the press frame. A pointer that is
        // no longer in the input counts as lifted, and PointerUp then gets null.
        Pointer* p = FindPointer(input, *w.heldPointer_);
        if (p && p->down) {
            w.PointerDrag(*p, *v.rect);
        } else {
            w.heldPointer_.reset();
            w.PointerUp(p, *v.rect);
        }
    }
    // Active state is tested again, as a handler called above may have switched off a widget that
    // Collect listed.
    for (auto v = reached; v != visible_.end(); ++v)
        if (v->widget->IsActiveAndEnabled()) v->widget->ReadInput(input, *v->rect);
}

void AddUiSystems(Engine& engine) {
    engine.AddSystem<UiSystem>();
    // Made now: adding a system while the frame runs its systems is not safe.
    FontCache::Of(engine);
    // Prepare and PrepareAll only look TextWidths up and return when there is none, so labels are
    // not laid out ahead until this has run.
    TextWidths::Of(engine);
    UiDrawList::Of(engine);
}

}  // namespace engine
