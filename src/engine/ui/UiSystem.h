#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Canvas;
class GameObject;
class Input;
class RectTransform;
class Text;
class Widget;
struct Rect;

// Lays out every canvas, hands the frame's pointers to the widgets under
// them (topmost first) and the frame's other input to every widget from the
// topmost canvas that blocks input up, and, at the end of the frame, refills
// the engine's UiDrawList with what they draw.
//
// Scaling: the content is laid out for a 1280x720 reference screen and scaled
// by min(width / 1280, height / 720), so the whole reference layout always fits
// on screen; the spare width of a wide phone (or height of a 4:3 tablet) goes to
// the anchors, so widgets anchored to a corner or edge stay there.
class UiSystem : public System {
public:
    static constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

    void OnInput(Engine& engine) override;
    void OnEndFrame(Engine& engine) override;
    // Notes what every object holds for the layout, so that one shown later in
    // play is known, and prepares every label, as a canvas taken in does.
    void OnSceneLoaded(Engine& engine, const Prototype& scene) override;

    // Screen pixels per reference pixel for a screen size.
    static float ScaleFor(glm::vec2 screenSize);

    // Takes the canvas in and prepares its labels, shown or not, at their size
    // on this screen: their fonts open and the texts they hold or foresee are
    // measured, so a label shown later opens and measures nothing in its frame.
    void AddCanvas(Canvas& canvas);
    // Prepares one label where its canvas would place it now (nothing when it is under no canvas).
    void Prepare(Text& label);
    void RemoveCanvas(Canvas& canvas);
    long NextCanvasRank() { return nextRank_++; }

private:
    struct Visible {
        Widget* widget;
        RectTransform* rect;
    };
    // What an object holds for the layout: components are only ever added and
    // never change type, so this stays true while its count of components does.
    struct Parts {
        uint32_t generation = 0;  // of the object in its slot; 0: nothing known
        size_t components = 0;
        RectTransform* rect = nullptr;
        bool canvas = false;
        std::vector<Widget*> widgets;
    };
    const Parts& PartsOf(const GameObject& object);
    void PrepareTree(const GameObject& object);
    // Every label of every object, with the widths forgotten: the screen's
    // scale is not the one they were prepared at.
    void PrepareAll(Engine& engine);
    void PrepareLoaded(Engine& engine);
    // Where `object`'s rect lies now, active or not; nothing when it is under no canvas.
    std::optional<Rect> PlacedRect(const GameObject& object, const Rect& screen, float scale);
    // Lays out every canvas and lists its visible widgets in draw order.
    void Collect(Engine& engine);
    void LayOut(GameObject& object, const Rect& parent, float scale, bool canvasRoot);
    void Dispatch(Input& input);
    // Widgets under a blocking canvas let go of their fingers.
    void ReleaseBlocked();

    std::vector<Canvas*> canvases_;
    std::vector<Visible> visible_;  // valid during one call only
    std::vector<Parts> parts_;      // by the objects' slots
    size_t firstReached_ = 0;       // index in visible_ of the first widget input reaches
    long nextRank_ = 0;
    float preparedScale_ = 0.0f;  // the scale the labels were prepared at
};


}  // namespace engine
