// A black screen: which interface entries are left to draw over a window of one colour.
#include <gtest/gtest.h>

#include "engine/render/UiDrawList.h"
#include "engine/render/UiRenderer.h"

namespace {

// Left without image and text, the entry is a flat rectangle; the picture case below differs from
// a hiding one only by its image.
engine::UiDrawEntry Rect(glm::vec2 position, glm::vec2 size, glm::vec4 color, std::string image = {},
                         std::string text = {}) {
    engine::UiDrawEntry e;
    e.position = position;
    e.size = size;
    e.color = color;
    e.image = std::move(image);
    e.text = std::move(text);
    return e;
}

TEST(UiCurtain, OnlyFlatOpaqueRectanglesOverTheWholeWindowHideWhatLiesBelow) {
    const glm::ivec2 window{320, 180};
    const glm::vec4 black{0, 0, 0, 1};
    const auto full = [&](glm::vec4 color) { return Rect({0, 0}, window, color); };
    struct Case {
        const char* what;
        std::vector<engine::UiDrawEntry> entries;
        // Index of the first entry still to draw over the curtain: the entry count when nothing is
        // left, empty when there is no curtain.
        std::optional<size_t> first;
        glm::vec3 color{0.0f};
    };
    // Entries are listed bottom to top. In the tint case, half blue over red gives {0.5, 0, 0.5},
    // and half green over that gives {0.25, 0.5, 0.25}; all three are folded into the colour, so
    // drawing starts at 3. With a panel in between, folding stops below it and drawing starts at
    // 1.
    const std::vector<Case> cases = {
        {"nothing", {}, std::nullopt},
        {"a black screen hides the label under it", {Rect({10, 10}, {50, 20}, black, "", "hi"), full(black)}, 2},
        {"the last black screen counts; a small panel over it stays",
         {full(black), Rect({0, 0}, {100, 100}, {1, 1, 1, 1}), full({0.2f, 0, 0, 1}), Rect({5, 5}, {9, 9}, {1, 1, 1, 1})},
         3, {0.2f, 0, 0}},
        {"see-through screens right over it tint the colour",
         {full({1, 0, 0, 1}), full({0, 0, 1, 0.5f}), full({0, 1, 0, 0.5f})}, 3, {0.25f, 0.5f, 0.25f}},
        {"a see-through screen over a panel is drawn",
         {full({1, 0, 0, 1}), Rect({5, 5}, {9, 9}, {1, 1, 1, 1}), full({0, 0, 1, 0.5f})}, 1, {1, 0, 0}},
        {"nearly opaque hides nothing", {full({0, 0, 0, 0.99f})}, std::nullopt},
        {"a picture may be see-through", {Rect({0, 0}, window, black, "menu_backdrop")}, std::nullopt},
        {"short of the bottom edge", {Rect({0, 0}, {320, 179}, black)}, std::nullopt},
        {"beyond the window on every side", {Rect({-5, -5}, {400, 300}, {0, 0.5f, 0, 1})}, 1, {0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        std::vector<const engine::UiDrawEntry*> sorted;
        // The pointers keep the listed order; nothing is sorted here, so each case must already be
        // in drawing order.
        for (const auto& e : c.entries) sorted.push_back(&e);
        auto curtain = engine::UiRenderer::FindCurtain(sorted, window);
        // Both must agree before either is dereferenced: past the check below, c.first is known to
        // hold a value too.
        ASSERT_EQ(curtain.has_value(), c.first.has_value()) << c.what;
        if (!curtain) continue;
        EXPECT_EQ(curtain->first, *c.first) << c.what;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(curtain->color[i], c.color[i], 1e-5f) << c.what;
    }
}

}  // namespace
