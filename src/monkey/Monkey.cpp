/*
 * Plays the game at random through Input, one step per frame. Each of three fingers is either
 * held, in which case Hold moves or lifts it, or idle, in which case a small chance may start a
 * new press. A press needs a target: Pick gathers the reachable widgets on the frame's first
 * request and chooses evenly among those of one kind. Keys work alike with a countdown instead of
 * a finger. All choices draw from the one random_ stream, so the order of the draws is part of
 * what a seed replays.
 */
#include "monkey/Monkey.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

#include "engine/adverts/AdvertSystem.h"
#include "engine/adverts/LocalAdverts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchField.h"

namespace {

// How often, in a thousand frames, an idle finger or key starts something.
constexpr int kWalkStart = 25;
constexpr int kLookStart = 30;
constexpr int kTapStart = 12;
constexpr int kKeyStart = 4;
// Of the taps, how many in a hundred hit the bare screen, drag a slider, press
// an exit or the pause button (gear or resume): a player pauses and leaves the
// game now and then, not every few seconds. A pause button is also pressed when
// it is the only one, as in the open pause menu.
constexpr int kBareTap = 8;
constexpr int kSliderTap = 6;
constexpr int kExitTap = 3;
constexpr int kPauseTap = 5;

// A canvas's place in the draw order: higher is on top.
std::pair<int, long> Order(const engine::Canvas& canvas) { return {canvas.sortOrder, canvas.Rank()}; }

// Starts at the object itself and climbs, so the nearest canvas wins when canvases are nested.
const engine::Canvas* CanvasOf(const engine::GameObject* object) {
    for (; object; object = object->Parent())
        if (auto* canvas = object->GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}

// Where input can reach: the order of the topmost modal canvas (the pause menu
// keeps every finger from the canvases under it), or the lowest order there is.
std::pair<int, long> FirstReached(engine::Engine& engine) {
    // The lowest possible pair, so with no modal canvas nothing is filtered out.
    std::pair<int, long> reached{INT_MIN, LONG_MIN};
    for (engine::GameObject* object : engine.AllObjects()) {
        auto* canvas = object->GetComponent<engine::Canvas>();
        if (canvas && canvas->blocksInput && canvas->IsActiveAndEnabled()) reached = std::max(reached, Order(*canvas));
    }
    return reached;
}

}  // namespace

// Only forgets the presses and sends no PointerUp, since the new engine's input never saw them go
// down. The random stream runs on, so the next run plays differently.
void Monkey::Reset() {
    walk_.down = look_.down = tap_.down = false;
    keyFrames_ = 0;
    keyAxis_ = glm::vec2(0.0f);
}

void Monkey::BeforeFrame(engine::Engine& engine) {
    // Widgets may have moved or vanished since the last frame, so the old targets must not be
    // reused.
    gathered_ = false;
    // Changing the order of these four calls changes which draw each one gets, and so what a given
    // seed plays.
    Walk(engine);
    Look(engine);
    Tap(engine);
    Keys(engine);
}

void Monkey::Gather(engine::Engine& engine) {
    targets_.clear();
    std::pair<int, long> reached = FirstReached(engine);
    for (engine::GameObject* object : engine.AllObjects()) {
        if (!object->ActiveInHierarchy()) continue;
        const engine::Canvas* canvas = CanvasOf(object);
        // The modal canvas itself has an order equal to the limit and stays reachable.
        if (!canvas || Order(*canvas) < reached) continue;
        for (const auto& component : object->Components()) {
            auto* widget = dynamic_cast<engine::Widget*>(component.get());
            engine::RectTransform* layout = widget ? widget->Layout() : nullptr;
            // Rects under a pixel wide or high give a finger nothing to hit.
            if (!layout || !widget->IsActiveAndEnabled() || layout->ScreenRect().size.x < 1.0f ||
                layout->ScreenRect().size.y < 1.0f)
                continue;
            if (auto kind = KindOf(*widget)) targets_.push_back({*kind, layout->ScreenRect().min, layout->ScreenRect().size});
        }
    }
}

std::optional<Monkey::Kind> Monkey::KindOf(const engine::Widget& widget) {
    if (dynamic_cast<const engine::Joystick*>(&widget)) return Kind::Joystick;
    if (dynamic_cast<const engine::TouchField*>(&widget)) return Kind::Look;
    if (dynamic_cast<const engine::Slider*>(&widget)) return Kind::Slider;
    auto* button = dynamic_cast<const engine::Button*>(&widget);
    if (!button) return std::nullopt;
    // Tested before the role, so a button that exits counts as an exit whatever its role. Widgets
    // of other types give no kind and are never targeted.
    if (button->onClick.operation == "Exit") return Kind::ExitButton;
    return button->role == "pause" ? Kind::PauseButton : Kind::Button;
}

// Counts the matches, draws an index and walks to it: with three matches and index 1, the second
// is returned. The pointer leads into targets_ and is good only until the next Gather. Without a
// match it returns null and draws no number.
const Monkey::Target* Monkey::Pick(engine::Engine& engine, Kind kind) {
    if (!gathered_) Gather(engine);
    gathered_ = true;
    int count = int(std::count_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.kind == kind; }));
    if (count == 0) return nullptr;
    int chosen = random_.Range(0, count);
    for (const Target& t : targets_)
        if (t.kind == kind && chosen-- == 0) return &t;
    return nullptr;
}

glm::vec2 Monkey::Inside(const Target& target) {
    // Keeps to the middle 80 percent, away from the edges: a rect from x 100 with width 200 is hit
    // between 120 and 280.
    return target.min + target.size * glm::vec2(Uniform(0.1f, 0.9f), Uniform(0.1f, 0.9f));
}

void Monkey::Press(engine::Engine& engine, Finger& finger, glm::vec2 at, int frames, glm::vec2 velocity) {
    finger.down = true;
    finger.at = at;
    finger.framesLeft = frames;
    finger.velocity = velocity;
    engine.GetInput().PointerDown(finger.id, at);
}

void Monkey::Hold(engine::Engine& engine, Finger& finger) {
    // The press frame is not counted here, as Hold first runs a frame later. With 2 frames the
    // finger moves once and lifts on the second call.
    if (--finger.framesLeft <= 0) {
        finger.down = false;
        engine.GetInput().PointerUp(finger.id);
        return;
    }
    glm::vec2 screen = engine.GetInput().ScreenSize();
    // Stops at the last pixel, so a long drag ends at the border instead of leaving the screen.
    finger.at = glm::clamp(finger.at + finger.velocity, glm::vec2(0.0f), screen - glm::vec2(1.0f));
    engine.GetInput().PointerMove(finger.id, finger.at);
}

void Monkey::Walk(engine::Engine& engine) {
    if (walk_.down) return Hold(engine, walk_);
    if (!Chance(kWalkStart)) return;
    const Target* stick = Pick(engine, Kind::Joystick);
    if (!stick) return;
    // Pressed near the centre, then pushed out in one direction: mostly forward.
    glm::vec2 centre = stick->min + stick->size * 0.5f;
    float radius = stick->size.x * 0.5f;
    glm::vec2 push(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 0.4f));
    // The push grows over time like a real thumb's: with radius 100 and a full push of 1, the
    // finger moves 2 to 8 pixels a frame and covers the radius in 13 to 50 frames.
    Press(engine, walk_, centre, random_.Range(30, 360), push * radius * Uniform(0.02f, 0.08f));
}

void Monkey::Look(engine::Engine& engine) {
    if (look_.down) return Hold(engine, look_);
    if (!Chance(kLookStart)) return;
    const Target* field = Pick(engine, Kind::Look);
    if (!field) return;
    glm::vec2 velocity(Uniform(-14.0f, 14.0f), Uniform(-4.0f, 4.0f));
    Press(engine, look_, Inside(*field), random_.Range(5, 120), velocity);
}

void Monkey::Tap(engine::Engine& engine) {
    if (tap_.down) return Hold(engine, tap_);
    if (!Chance(kTapStart)) return;
    // An interstitial covers the screen and takes every touch: its close button is what is left.
    auto* adverts = engine::AdvertSystem::Of(engine);
    auto* local = adverts ? dynamic_cast<engine::LocalAdverts*>(adverts->Current()) : nullptr;
    if (local && local->Covering()) {
        engine::Rect close = engine::LocalAdverts::CloseButton(engine.GetInput().ScreenSize());
        return Press(engine, tap_, Inside({Kind::Button, close.min, close.size}), random_.Range(1, 9), {});
    }
    // One roll is split into bands by subtracting each share in turn. With a slider on screen, 0
    // to 7 hits the bare screen, 8 to 13 a slider, 14 to 16 an exit, 17 to 21 pause and 22 to 99
    // another button.
    int roll = random_.Range(0, 100);
    glm::vec2 screen = engine.GetInput().ScreenSize();
    if (roll < kBareTap) return Press(engine, tap_, {Uniform(0.0f, screen.x - 1), Uniform(0.0f, screen.y - 1)}, 2, {});
    roll -= kBareTap;
    const Target* slider = roll < kSliderTap ? Pick(engine, Kind::Slider) : nullptr;
    if (slider) return Press(engine, tap_, Inside(*slider), random_.Range(5, 40), {Uniform(-12.0f, 12.0f), 0.0f});
    roll -= kSliderTap;
    const Target* button = roll < kExitTap ? Pick(engine, Kind::ExitButton)
                           : roll < kExitTap + kPauseTap ? Pick(engine, Kind::PauseButton)
                                                         : Pick(engine, Kind::Button);
    if (!button) button = Pick(engine, Kind::PauseButton);
    if (button) Press(engine, tap_, Inside(*button), random_.Range(1, 9), {});
}

void Monkey::Keys(engine::Engine& engine) {
    engine::Input& input = engine.GetInput();
    if (keyFrames_ > 0) {
        --keyFrames_;
        input.SetMoveAxis(keyAxis_);
        input.AddLook({Uniform(-3.0f, 3.0f), Uniform(-1.0f, 1.0f)});
        return;
    }
    input.SetMoveAxis(glm::vec2(0.0f));
    if (!Chance(kKeyStart)) return;
    // The upper bound is exclusive, so each axis is -1, 0 or 1. Both may be 0, and then the hold
    // only looks around.
    keyAxis_ = glm::vec2(float(random_.Range(-1, 2)), float(random_.Range(-1, 2)));
    keyFrames_ = random_.Range(20, 240);
    const auto& roles = engine.GetRegistry().Roles().All();
    // Three key starts in ten also press a random role. The empty test comes first because there
    // would be no index to draw.
    if (!roles.empty() && Chance(300)) input.PressButton(roles[size_t(random_.Range(0, int(roles.size())))].name);
}
