// One frame of the in-game interface: a joystick and a look field each held
// by a finger, the action, talisman and gear buttons, five subtitle labels,
// a full-screen fader, and the pause menu's canvas (hidden) with its slider.
// Reports heap allocations per frame.
#include <benchmark/benchmark.h>

#include <optional>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/render/FontCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWidths.h"
#include "engine/ui/TouchField.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace {

// Pins both anchors to one point of the parent, so `position` is an offset from that point and
// `size` is the full extent. A widget that should stretch with its parent has to move anchorMax
// afterwards, as the fader does.
engine::GameObject& Widget(engine::Engine& e, const char* name, engine::GameObject& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size) {
    engine::GameObject& o = e.CreateObject(name, 1, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.position = position;
    rect.size = size;
    return o;
}

// The places matter to BM_UiFrame, whose two fingers must land on the stick and the look field.
// Moving either widget means moving its pointer too.
void BuildHud(engine::Engine& e) {
    engine::GameObject& hud = e.CreateObject("Hud", 1);
    hud.AddComponent<engine::Canvas>();
    engine::GameObject& look = Widget(e, "Look", hud, {0.75f, 0.5f}, {0, 0}, {640, 720});
    look.AddComponent<engine::TouchField>();
    engine::GameObject& stick = Widget(e, "Stick", hud, {0, 1}, {200, -200}, {200, 200});
    stick.AddComponent<engine::Image>();
    stick.AddComponent<engine::Joystick>();
    Widget(e, "Handle", stick, {0.5f, 0.5f}, {0, 0}, {80, 80}).AddComponent<engine::Image>();
    const char* buttons[] = {"Action", "Talisman", "Gear"};
    for (int i = 0; i < 3; ++i) {
        // Runs leftwards from the bottom right corner with offsets -120, -260 and -400. A step of
        // 140 with a width of 120 leaves a gap of 20.
        engine::GameObject& b = Widget(e, buttons[i], hud, {1, 1}, {-120.0f - 140.0f * float(i), -120}, {120, 120});
        b.AddComponent<engine::Image>().image = "button_round";
        b.AddComponent<engine::Button>();
    }
    const char* lines[] = {"Mireva: Consigue todos los corazones y te dejare libre pero cuidado, estaré patrullando el lugar.",
                           "Has derrotado a Mireva, ella ya no te perseguira... por ahora.", "FIN", "7", "54"};
    for (int i = 0; i < 5; ++i) {
        // The anchors go down the screen at 0.2, 0.4, 0.6, 0.8 and 1.0 of its height, so the last
        // label is centred on the bottom edge.
        engine::GameObject& label = Widget(e, "Label", hud, {0.5f, 0.2f * float(i + 1)}, {0, 0}, {900, 80});
        label.AddComponent<engine::Text>().text = lines[i];
    }
    engine::GameObject& fader = Widget(e, "Fader", hud, {0, 0}, {0, 0}, {0, 0});
    // With the anchors at opposite corners the rectangle spans its parent, which is why a size of
    // zero still covers the screen.
    fader.GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
    fader.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};

    engine::GameObject& pause = e.CreateObject("Pause", 1);
    pause.AddComponent<engine::Canvas>().sortOrder = 10;
    Widget(e, "Sens", pause, {0.5f, 0.5f}, {0, 0}, {400, 40}).AddComponent<engine::Slider>();
    pause.SetActive(false);
}

void BM_UiFrame(benchmark::State& state) {
    engine::Registry registry;
    engine::RegisterUiTypes(registry);
    engine::Engine e(registry, MIREVA_DEFAULT_CONTENT_DIR);
    engine::AddUiSystems(e);
    e.GetInput().SetScreenSize({2400, 1080});
    BuildHud(e);
    e.GetInput().PointerDown(1, {300, 780});
    // The look field's anchor is at 0.75 of the width, and 0.75 * 2400 = 1800, so this finger
    // starts on its centre line.
    e.GetInput().PointerDown(2, {1800, 400});
    // Ten uncounted steps with both fingers already down, so what the first frames allocate is
    // left out of allocs_per_frame.
    for (int i = 0; i < 10; ++i) e.Step();
    uint64_t frames = 0;
    uint64_t allocsBefore = alloc_counter::Count();
    for (auto _ : state) {
        // Runs from 0 to 19 and then jumps back, so both held widgets get a changed position in
        // each frame. Finger 1 goes from (300, 780) to (319, 761) and on frame 20 is back at the
        // start.
        float wobble = float(frames % 20);
        e.GetInput().PointerMove(1, {300 + wobble, 780 - wobble});
        e.GetInput().PointerMove(2, {1800 + wobble, 400});
        e.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - allocsBefore) / double(frames);
    // Read after the loop, so it is the size of the draw list as the last step left it.
    state.counters["draw_entries"] = double(engine::UiDrawList::Of(e).Entries().size());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Laying out a long text anew (a label whose text or size changed): thirteen
// lines, the longest wrapped, in the room of the layout before. With argument 0
// every piece is measured with the real font afresh, with 1 the widths are known.
void BM_TextRelayout(benchmark::State& state) {
    // The long piece comes at i = 2, 6 and 10, which makes three long lines and ten short ones.
    // The last line ends in a line break as well.
    std::string text;
    for (int i = 0; i < 13; ++i)
        text += i % 4 == 2 ? "Cuando Mireva aparezca busca los talismanes para usarlos como bombas en el suelo. Si mireva "
                             "pisa un talisman le hara daño a ella. \r\n"
                           : "Mireva patrullara el lugar para evitar que encuentres los talismanes. \r\n";
    const engine::Rect rect{{0, 0}, {1100, 700}};
    engine::FontCache fonts(MIREVA_DEFAULT_CONTENT_DIR, [](const std::string&) {});
    // Held in an optional so that the loop can replace it in place while `fonts` and `layout` live
    // on.
    std::optional<engine::TextWidths> widths(std::in_place, fonts);
    engine::TextLayout layout;
    size_t lines = 0;
    uint64_t allocsBefore = alloc_counter::Count();
    for (auto _ : state) {
        // Drops the widths gathered so far. With argument 1 they stay from one iteration to the
        // next, so only the first iteration starts without any, and its allocations are shared out
        // over all iterations in allocs_per_layout.
        if (state.range(0) == 0) widths.emplace(fonts);
        auto laidOut = layout.LayOut(*widths, text, 24, engine::TextAlign::Left, rect);
        lines = laidOut.size();
        benchmark::DoNotOptimize(laidOut.data());
    }
    state.counters["lines"] = double(lines);
    state.counters["allocs_per_layout"] = double(alloc_counter::Count() - allocsBefore) / double(state.iterations());
}
BENCHMARK(BM_TextRelayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
