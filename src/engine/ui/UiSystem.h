#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Canvas;
class FontCache;
class GameObject;
class Input;
class RectTransform;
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
    // Notes what every object holds for the layout, so that one shown later in play is known.
    void OnSceneLoaded(Engine& engine, const Prototype& scene) override;

    // Screen pixels per reference pixel for a screen size.
    static float ScaleFor(glm::vec2 screenSize);

    // Takes the canvas in and opens the fonts of its labels, shown or not, at
    // their size on this screen: a label shown later opens none in its frame.
    void AddCanvas(Canvas& canvas);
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
    static void OpenFonts(const GameObject& object, FontCache& fonts, float scale);
    // Lays out every canvas and lists its visible widgets in draw order.
    void Collect(const Input& input);
    void LayOut(GameObject& object, const Rect& parent, float scale, bool canvasRoot);
    void Dispatch(Input& input);
    // Widgets under a blocking canvas let go of their fingers.
    void ReleaseBlocked();

    std::vector<Canvas*> canvases_;
    std::vector<Visible> visible_;  // valid during one call only
    std::vector<Parts> parts_;      // by the objects' slots
    size_t firstReached_ = 0;       // index in visible_ of the first widget input reaches
    long nextRank_ = 0;
};


}  // namespace engine
