/*
 * Checks how text is split into lines and measured, and how missing fonts are reported. Sizes are
 * compared with one another rather than with fixed pixel counts, so the checks rest on
 * proportions. Fonts ties a cache to the faults it reports, letting a test measure first and then
 * look at what went wrong. The last test takes its caches from whole engines and destroys one
 * midway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/render/FontCache.h"
#include "engine/render/TextMetrics.h"
#include "support/TestWorld.h"

namespace {

TEST(TextMetrics, SplitsLinesOnNewlineAndCrLf) {
    // Newlines separate lines rather than end them: empty text is still one empty line, and
    // "a\nb\n" has a third, empty one. A lone \r stays in the text.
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

// Fonts read from a content folder; what they report is kept.
struct Fonts {
    std::vector<std::string> faults;
    // Declared after faults, so the list exists before the cache can report into it and outlives
    // the cache.
    engine::FontCache cache;
    // The callback holds this, so a copied or moved Fonts would still report into the original.
    explicit Fonts(const std::string& contentDir = MIREVA_DEFAULT_CONTENT_DIR)
        : cache(contentDir, [this](const std::string& fault) { faults.push_back(fault); }) {}
};

TEST(TextMetrics, SizeFollowsTextFontSizeAndLines) {
    Fonts fonts;
    engine::FontCache& f = fonts.cache;
    glm::vec2 one = engine::MeasureText(f, "Jugar", 24);
    ASSERT_GT(one.x, 0.0f);
    ASSERT_GT(one.y, 0.0f);
    EXPECT_GT(engine::MeasureText(f, "Jugar otra vez", 24).x, one.x);
    EXPECT_NEAR(engine::MeasureText(f, "Jugar", 48).x, 2.0f * one.x, 0.15f * one.x);
    // Two lines: the wider line's width, twice the height; line spacing scales the height.
    glm::vec2 two = engine::MeasureText(f, "Jugar\r\nSí", 24);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2.0f * one.y);
    // Two lines at 1.5 spacing come to 2 * 1.5 = 3 single heights.
    EXPECT_FLOAT_EQ(engine::MeasureText(f, "Jugar\r\nSí", 24, 1.5f).y, 3.0f * one.y);
    EXPECT_NE(engine::MeasureText(f, "Jugar", 24, 1.0f, "DejaVuSansMono"), one) << "another font of the content";
    EXPECT_EQ(fonts.faults, std::vector<std::string>{});
}

TEST(TextMetrics, AFontFileMissingFromTheContentIsReportedOnceByName) {
    Fonts fonts;
    glm::vec2 plain = engine::MeasureText(fonts.cache, "Jugar", 24);
    EXPECT_EQ(engine::MeasureText(fonts.cache, "Jugar", 24, 1.0f, "NoSuchFont"), plain) << "the default stands in";
    // Asking again at another size must not add a second report.
    engine::MeasureText(fonts.cache, "Jugar", 30, 1.0f, "NoSuchFont");
    ASSERT_EQ(fonts.faults.size(), 1u);
    // Searching back from position 0 makes this a prefix check, so whatever follows the path is
    // left open.
    EXPECT_EQ(fonts.faults[0].rfind("font 'NoSuchFont': cannot read " MIREVA_DEFAULT_CONTENT_DIR "/fonts/NoSuchFont.ttf", 0),
              0u)
        << fonts.faults[0];

    // Without a fonts folder even the default is missing: text is still measured, roughly.
    Fonts none(std::filesystem::temp_directory_path().string());
    EXPECT_GT(engine::MeasureText(none.cache, "Jugar", 24).x, 0.0f);
    ASSERT_EQ(none.faults.size(), 1u);
    EXPECT_NE(none.faults[0].find("font 'DejaVuSans': cannot read "), std::string::npos) << none.faults[0];
}

TEST(TextMetrics, EachEngineHasItsOwnFonts) {
    const std::vector<std::pair<std::string, std::string>> scenes = {{"Main", R"({"objects": []})"}};
    auto a = std::make_unique<test::TestWorld>(scenes);
    test::TestWorld b(scenes);
    engine::FontCache& fontsA = engine::FontCache::Of(a->E());
    engine::FontCache& fontsB = engine::FontCache::Of(b.E());
    EXPECT_NE(&fontsA, &fontsB);
    glm::vec2 size = engine::MeasureText(fontsA, "Jugar", 24);
    // fontsA dangles from here on; size was taken before, so it can still be compared.
    a.reset();
    EXPECT_EQ(engine::MeasureText(fontsB, "Jugar", 24), size) << "the other engine's fonts outlive the first";
    EXPECT_EQ(b.Count("fault"), 0u);
}

}  // namespace
