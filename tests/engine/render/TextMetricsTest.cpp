#include <gtest/gtest.h>

#include "engine/render/TextMetrics.h"

namespace {

TEST(TextMetrics, SplitsLinesOnNewlineAndCrLf) {
    struct Case { const char* text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b", ""}},
        {"a\rb", {"a\rb"}},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::SplitLines(c.text), c.lines) << c.text;
}

TEST(TextMetrics, SizeFollowsTextFontSizeAndLines) {
    glm::vec2 one = engine::MeasureText("Jugar", 24);
    ASSERT_GT(one.x, 0.0f);
    ASSERT_GT(one.y, 0.0f);
    EXPECT_GT(engine::MeasureText("Jugar otra vez", 24).x, one.x);
    EXPECT_NEAR(engine::MeasureText("Jugar", 48).x, 2.0f * one.x, 0.15f * one.x);
    // Two lines: the wider line's width, twice the height; line spacing scales the height.
    glm::vec2 two = engine::MeasureText("Jugar\r\nSí", 24);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2.0f * one.y);
    EXPECT_FLOAT_EQ(engine::MeasureText("Jugar\r\nSí", 24, 1.5f).y, 3.0f * one.y);
    // An unknown font falls back to the default rather than failing.
    EXPECT_EQ(engine::MeasureText("Jugar", 24, 1.0f, "NoSuchFont"), one);
}

}  // namespace
