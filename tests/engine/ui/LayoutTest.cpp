// Anchored layout on every screen shape, draw order, and text laid out in lines.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/TextWidths.h"
#include "engine/ui/Image.h"

namespace {

using uitest::UiWorld;
using uitest::WidgetJson;

// Four 150x150 widgets 40 reference pixels in from each corner, a full-screen
// fader, and a 1280-wide banner across the middle.
std::string Corners() {
    // Both anchors and the pivot name the same corner, so the position is the gap between that
    // corner of the screen and the same corner of the widget. Right and bottom gaps are negative
    // because x grows rightwards and y downwards.
    auto corner = [](const char* name, const char* anchor, const char* pivot, const char* pos) {
        return WidgetJson(name, std::string(R"("anchorMin": )") + anchor + R"(, "anchorMax": )" + anchor +
                                    R"(, "pivot": )" + pivot + R"(, "position": )" + pos + R"(, "size": [150, 150])");
    };
    // The fader's anchors span the whole canvas, and its size is added to that span, so [0, 0]
    // means exactly full screen. The banner is as wide as the reference layout and shows whether
    // the scale lets all of it fit.
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           corner("TopLeft", "[0, 0]", "[0, 0]", "[40, 40]") + ", " +
           corner("TopRight", "[1, 0]", "[1, 0]", "[-40, 40]") + ", " +
           corner("BottomLeft", "[0, 1]", "[0, 1]", "[40, -40]") + ", " +
           corner("BottomRight", "[1, 1]", "[1, 1]", "[-40, -40]") + ", " +
           WidgetJson("Fader", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])") + ", " +
           WidgetJson("Banner", R"("size": [1280, 100])") + "]}";
}

struct Screen {
    // Becomes part of the test's name, so it must be unique in the list and hold nothing but
    // letters, digits and underscores, as GoogleTest requires.
    const char* what;
    glm::vec2 size;
};

class Layout : public ::testing::TestWithParam<Screen> {};

TEST_P(Layout, CornerWidgetsStayInTheirCornersAndInsideTheScreen) {
    glm::vec2 screen = GetParam().size;
    UiWorld ui(Corners(), screen);
    float scale = engine::UiSystem::ScaleFor(screen);
    // On 2400x1080 the scale is 1.5, so the inset is 60 and the side 225. BottomRight then starts
    // at 2400 - 60 - 225 = 2115 across and 1080 - 60 - 225 = 795 down.
    float inset = 40 * scale, side = 150 * scale;
    struct Expect {
        const char* name;
        glm::vec2 min;
    } expected[] = {
        {"TopLeft", {inset, inset}},
        {"TopRight", {screen.x - inset - side, inset}},
        {"BottomLeft", {inset, screen.y - inset - side}},
        {"BottomRight", {screen.x - inset - side, screen.y - inset - side}},
    };
    const engine::Rect whole{{0, 0}, screen};
    for (const Expect& e : expected) {
        const engine::Rect& r = ui.RectOf(e.name);
        EXPECT_NEAR(r.min.x, e.min.x, 1e-3f) << e.name;
        EXPECT_NEAR(r.min.y, e.min.y, 1e-3f) << e.name;
        EXPECT_NEAR(r.size.x, side, 1e-3f) << e.name;
        // The far corner is compared with <= by hand, so a widget that just touches the right or
        // bottom edge still counts as inside.
        EXPECT_TRUE(whole.Contains(r.min) && r.Max().x <= screen.x && r.Max().y <= screen.y) << e.name;
    }
    const engine::Rect& fader = ui.RectOf("Fader");
    // The fader is compared exactly, without a tolerance: a gap of even a fraction of a pixel
    // would leave the edge of the screen uncovered.
    EXPECT_EQ(fader.min, glm::vec2(0.0f));
    EXPECT_EQ(fader.size, screen);
    // The whole reference layout fits: the 1280-wide banner stays on screen.
    const engine::Rect& banner = ui.RectOf("Banner");
    // On a screen limited by its width the banner fills it from edge to edge, so rounding in the
    // scale can push it over by a hair. The tolerance allows for that.
    EXPECT_GE(banner.min.x, -1e-3f);
    EXPECT_LE(banner.Max().x, screen.x + 1e-3f);
    EXPECT_NEAR(banner.Center().x, screen.x / 2, 1e-3f);
}

// The shapes lie on both sides of the reference 16:9: two are narrower for their height and one is
// wider, so width limits the scale on some and height on another.
INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(Screen{"reference", {1280, 720}}, Screen{"tablet_4_3", {1024, 768}},
                                           Screen{"phone_20_9", {2400, 1080}}, Screen{"tall_window", {700, 1000}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ScreenLayout, FollowsAResizedScreen) {
    UiWorld ui(Corners());
    // The new size takes effect with the next frame. The scale becomes 1.5, so the right edge
    // belongs at 2400 - 60 = 2340.
    ui.In().SetScreenSize({2400, 1080});
    ui.Frame();
    EXPECT_NEAR(ui.RectOf("BottomRight").Max().x, 2400 - 40 * 1.5f, 1e-3f);
}

// Two canvases given in the wrong order, a hidden panel and a transparent image.
std::string Layers() {
    // Top comes first in the file but has the higher sort order, so drawing in file order would
    // give the wrong result. Each visible image has a colour of its own, by which DrawnNames tells
    // it.
    return R"({"name": "Top", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [)" +
           WidgetJson("Fade", R"("size": [10, 10])", R"({"type": "Image", "color": [0, 0, 0, 1]})") +
           R"(]}, {"name": "Hud", "components": [{"type": "Canvas"}], "children": [)" +
           WidgetJson("Back", R"("size": [10, 10])", R"({"type": "Image", "color": [1, 0, 0, 1]})",
                      WidgetJson("Label", R"("size": [200, 50])", R"({"type": "Text", "text": "Hola"})")) +
           ", " +
           WidgetJson("Clear", R"("size": [10, 10])", R"({"type": "Image", "color": [1, 1, 1, 0]})") + ", " +
           R"({"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},)" +
           WidgetJson("Front", R"("size": [10, 10])", R"({"type": "Image", "color": [0, 1, 0, 1]})") + "]}";
}

// Text entries are named by their text and images by their colour. Any other colour gives "?", so
// the transparent image shows up as an extra name if it is ever drawn.
std::vector<std::string> DrawnNames(UiWorld& ui) {
    std::vector<std::string> names;
    for (const auto& e : ui.Drawn())
        names.push_back(!e.text.empty() ? e.text
                        : e.color == glm::vec4(0, 0, 0, 1) ? "Fade"
                        : e.color == glm::vec4(1, 0, 0, 1) ? "Back"
                        : e.color == glm::vec4(0, 1, 0, 1) ? "Front"
                                                             : "?");
    return names;
}

TEST(DrawOrder, CanvasOrderThenHierarchyAndOnlyVisibleWidgets) {
    UiWorld ui(Layers());
    // A parent draws before its child, and the child before the parent's next sibling: Back, its
    // label Hola, then Front. Fade follows from the canvas with sort order 5.
    EXPECT_EQ(DrawnNames(ui), (std::vector<std::string>{"Back", "Hola", "Front", "Fade"}));
    ui.Obj("Back").SetActive(false);  // hides its child label too
    // -1 puts Top below Hud, which gives no sort order of its own, so Fade moves from last to
    // first.
    ui.Get<engine::Canvas>("Top").sortOrder = -1;
    ui.Frame();
    EXPECT_EQ(DrawnNames(ui), (std::vector<std::string>{"Fade", "Front"}));
    // A widget added to an object already laid out draws from the next frame on.
    ui.Obj("Front").AddComponent<engine::Image>().color = {1, 0, 0, 1};
    ui.Frame();
    // The last "Back" is not the object of that name, which is still inactive. It is the red image
    // just added to Front, and DrawnNames goes by colour. It draws after the green one that Front
    // already had.
    EXPECT_EQ(DrawnNames(ui), (std::vector<std::string>{"Fade", "Front", "Back"}));
}

// The game's own fonts; any fault reading them fails the test.
struct ContentFonts : engine::FontCache {
    ContentFonts() : FontCache(MIREVA_DEFAULT_CONTENT_DIR, [](const std::string& fault) { ADD_FAILURE() << fault; }) {}
};

TEST(Text, SpanishLinesSplitOnCrLfAndMeasured) {
    ContentFonts fonts;
    // Holds a line of two spaces, which must survive as a line, and ends in a line break, which
    // must not start a fourth one.
    const std::string text = "¿Dónde está la llave?\r\n  \r\nAñoranza… ÁÉÍÓÚ ñ\r\n";
    const engine::Rect rect{{100, 50}, {800, 300}};
    struct AlignCase {
        engine::TextAlign align;
        float (*x)(const engine::Rect&, float width);
    } cases[] = {
        {engine::TextAlign::Left, [](const engine::Rect& r, float) { return r.min.x; }},
        {engine::TextAlign::Center, [](const engine::Rect& r, float w) { return r.min.x + (r.size.x - w) / 2; }},
        {engine::TextAlign::Right, [](const engine::Rect& r, float w) { return r.Max().x - w; }},
    };
    const std::vector<std::string> expected = {"¿Dónde está la llave?", "  ", "Añoranza… ÁÉÍÓÚ ñ"};
    engine::TextWidths widths(fonts);  // measured in the first case, looked up in the others
    engine::TextLayout layout;  // one for every case: each layout starts afresh in the room of the last
    for (const AlignCase& c : cases) {
        auto lines = layout.LayOut(widths, text, 30, c.align, rect);
        ASSERT_EQ(lines.size(), expected.size()) << "a final line break adds no line";
        // The first line starts at the top of the rect, at 50, and each next one lower by the
        // height of the line before it. Alignment does not change this.
        float y = rect.min.y;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Measured straight from the fonts, not through the widths the layout uses, so a wrong
            // stored width cannot agree with itself.
            glm::vec2 size = engine::MeasureLine(fonts, expected[i], 30);
            EXPECT_EQ(lines[i].text, expected[i]);
            EXPECT_EQ(lines[i].rect.size, size);
            EXPECT_FLOAT_EQ(lines[i].rect.min.x, c.x(rect, size.x)) << expected[i];
            EXPECT_FLOAT_EQ(lines[i].rect.min.y, y);
            y += size.y;
        }
    }
    // Width follows characters, not bytes: "ñ" is as wide as "n".
    EXPECT_EQ(engine::MeasureLine(fonts, "ñ", 30).x, engine::MeasureLine(fonts, "n", 30).x);
}

TEST(Text, LongLinesWrapAtSpacesInsideTheRect) {
    // The trailing space is deliberate: wrapping may drop only the spaces it breaks at, so the
    // joined text must still end in one.
    const std::string line =
        "Cuando Mireva aparezca busca los talismanes para usarlos como bombas en el suelo. Si mireva pisa un talisman "
        "le hara daño a ella. ";
    const engine::Rect rect{{0, 0}, {500, 400}};
    ContentFonts fonts;
    engine::TextWidths widths(fonts);
    engine::TextLayout layout;
    auto lines = layout.LayOut(widths, line + "\r\n BUENA SUERTE.", 24, engine::TextAlign::Left, rect);
    // The text has two lines of its own, so more than two means that at least one break came from
    // wrapping.
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    // Stops before the last line, which belongs to the text after the line break and is checked on
    // its own below.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_LE(lines[i].rect.size.x, rect.size.x) << lines[i].text;
        EXPECT_NE(lines[i].text.front(), ' ') << "a wrapped line starts at a word";
        // Puts one space back for each break, so a lost word or a doubled space would make the
        // result differ from the source line.
        joined += (i ? " " : "") + lines[i].text;
    }
    EXPECT_EQ(joined, line) << "wrapping loses nothing but the breaking spaces";
    EXPECT_EQ(lines.back().text, " BUENA SUERTE.") << "a line's own leading space stays";
    // A word wider than the rect overflows on its own line instead of being cut;
    // laid out where the longer text was, only its own lines are left.
    auto narrow = layout.LayOut(widths, "a desproporcionadamente b", 24, engine::TextAlign::Left, {{0, 0}, {60, 400}});
    // Only 60 wide, so each word stands alone: "a", the long word and "b". The earlier lines were
    // all checked before this call, because it lays out in the same room.
    ASSERT_EQ(narrow.size(), 3u);
    EXPECT_EQ(narrow[1].text, "desproporcionadamente");
    EXPECT_EQ(narrow[2].text, "b");
    EXPECT_EQ(narrow[0].rect.min.y, 0.0f);
}

TEST(Text, DrawsItsLinesScaledWithTheScreen) {
    UiWorld ui(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                   WidgetJson("Sub", R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 100])",
                              R"({"type": "Text", "text": "Por fin,\r\nsoy libre.", "fontSize": 20,
                                  "alignment": "center", "color": [1, 1, 0, 1]})") +
                   "]}",
               {2560, 1440});
    const auto& entries = ui.Drawn();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "Por fin,");
    EXPECT_EQ(entries[1].text, "soy libre.");
    EXPECT_EQ(entries[0].fontSize, 40);
    EXPECT_EQ(entries[0].color, glm::vec4(1, 1, 0, 1));
    // The screen is twice the reference size, so the 100-high label at the bottom is 200 pixels
    // high and its first line starts at 1240. The font size doubles in the same way, from 20 to
    // 40.
    EXPECT_FLOAT_EQ(entries[0].position.y, 1440 - 200);
    // Rising sort keys keep the lines of one label in their order when the entries are sorted for
    // drawing.
    EXPECT_LT(entries[0].sortKey, entries[1].sortKey);
    // The label spans the whole width, so a centred line has its middle at 2560 / 2 = 1280,
    // whatever its own width.
    EXPECT_NEAR(entries[1].position.x + entries[1].size.x / 2, 1280, 0.5f);
    ui.Get<engine::Text>("Sub").SetText("");
    ui.Frame();
    EXPECT_TRUE(ui.Drawn().empty());
}

// A canvas opens its labels' fonts when it is taken in, hidden labels too: a
// font that cannot be read is reported then, not when the label first shows.
TEST(Text, FontsOfHiddenLabelsAreOpenedWithTheirCanvas) {
    UiWorld ui(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Later", "active": false, "components": [{"type": "RectTransform"},
            {"type": "Text", "text": "Fin", "font": "NoSuchFont"}]}]})");
    // The label is still hidden at this point, so the fault can only come from taking the canvas
    // in.
    ASSERT_EQ(ui.W().Count("fault"), 1u);
    ui.Obj("Later").SetActive(true);
    ui.Frame();
    // A font that cannot be read does not silence the label: its line is still drawn.
    ASSERT_EQ(ui.Drawn().size(), 1u);
    EXPECT_EQ(ui.W().Count("fault"), 1u) << "reported once, when the canvas came in";
}

TEST(TextWidths, AWidthLookedUpIsTheFreshMeasureOfItsOwnStyle) {
    ContentFonts fonts;
    engine::TextWidths widths(fonts);
    // The same piece comes back with only the size or only the font changed. A lookup that ignored
    // either would return the width of another style, or leave the count of measures short.
    struct Case {
        const char* piece;
        int size;
        const char* font;
    } cases[] = {
        {"Añoranza… ÁÉÍÓÚ ñ", 30, ""}, {"Añoranza… ÁÉÍÓÚ ñ", 31, ""}, {"Añoranza… ÁÉÍÓÚ ñ", 30, "DejaVuSans-Bold"},
        {"Añoranza", 30, ""},          {"", 30, ""},                  {"\u25c9", 72, ""},
    };
    // The first pass measures and the second looks up. Both are compared with a direct measure,
    // and the 12 calls must add up to 6 measures.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases)
            EXPECT_EQ(widths.Width(c.piece, c.size, c.font), engine::LineWidth(fonts, c.piece, c.size, c.font))
                << c.piece << " at " << c.size << " " << c.font << ", pass " << pass;
    EXPECT_EQ(widths.Measured(), std::size(cases)) << "each piece of each style measured once";
    widths.Clear();
    widths.Width(cases[0].piece, cases[0].size, cases[0].font);
    // Clear forgets the widths but not the count, which goes on from 6 to 7.
    EXPECT_EQ(widths.Measured(), std::size(cases) + 1) << "measured again once forgotten";
}

// The drawn lines are those a layout with freshly measured widths gives the label's text.
void ExpectLaidOutAfresh(UiWorld& ui, const std::string& label) {
    // Compares against everything drawn, so the label must be the only one showing. Callers empty
    // or hide the others first.
    const auto& rect = ui.Get<engine::RectTransform>(label);
    const auto& text = ui.Get<engine::Text>(label);
    // Uses the world's own fonts but new, empty widths. Any difference in the lines then comes
    // from a width that was stored wrongly or for another size.
    engine::TextWidths fresh(engine::FontCache::Of(ui.E()));
    engine::TextLayout layout;
    auto lines =
        layout.LayOut(fresh, text.text, text.PixelSize(rect.Scale()), text.alignment, rect.ScreenRect(), text.font);
    auto drawn = ui.Drawn();
    // Must be an ASSERT, because the loop indexes drawn by the count of the fresh lines.
    ASSERT_EQ(drawn.size(), lines.size()) << text.text;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(drawn[i].text, lines[i].text);
        EXPECT_EQ(drawn[i].position, lines[i].rect.min) << lines[i].text;
        EXPECT_EQ(drawn[i].size, lines[i].rect.size) << lines[i].text;
    }
}

// What a label foresees is measured when its canvas comes in, a hidden
// label's own text too, and again on a new screen: showing any of it later
// measures nothing and lays it out as fresh widths would.
TEST(Text, ForeseenTextsAreMeasuredAheadAndShowAsFreshOnes) {
    UiWorld ui(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
               WidgetJson("Sub", R"("size": [600, 200])", R"({"type": "Text", "fontSize": 30, "alignment": "center"})") +
               ", " +
               WidgetJson("Later", R"("size": [300, 100])", R"({"type": "Text", "text": "FIN", "fontSize": 40})") +
               "]}");
    ui.Obj("Later").SetActive(false);
    auto& sub = ui.Get<engine::Text>("Sub");
    const std::string texts[] = {
        "Mireva: Consigue todos los corazones y te dejare libre pero cuidado, estaré patrullando el lugar.",
        "Por fin,\r\nsoy libre.", "54"};
    for (const std::string& text : texts) sub.Foresee(text);
    const engine::TextWidths& widths = engine::TextWidths::Of(ui.E());
    // The second screen scales by 1.5, so size 30 becomes 45 and the widths measured for the first
    // screen no longer serve.
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(screen.x));
        ui.In().SetScreenSize(screen);
        ui.Frame();
        // Read after the frame that takes in the new screen, so the measuring done ahead is
        // already counted. From here on the count must stand still.
        const uint64_t measured = widths.Measured();
        for (const std::string& text : texts) {
            sub.SetText(text);
            ui.Frame();
            EXPECT_EQ(widths.Measured(), measured) << text;
            ExpectLaidOutAfresh(ui, "Sub");
        }
        // Emptied before Later is shown, so that Later's lines are the only ones drawn when they
        // are compared.
        sub.SetText("");
        ui.Obj("Later").SetActive(true);
        ui.Frame();
        EXPECT_EQ(widths.Measured(), measured) << "the hidden label's text";
        ExpectLaidOutAfresh(ui, "Later");
        // Hidden again before the next screen size, so its text has to be measured for that size
        // while it cannot be seen.
        ui.Obj("Later").SetActive(false);
    }
    const uint64_t measured = widths.Measured();
    // The counter-check: a text never foreseen must raise the count. Otherwise the equal counts
    // above would also pass with a counter that never moves.
    sub.SetText("Nunca visto");
    ui.Frame();
    EXPECT_GT(widths.Measured(), measured) << "a text not foreseen is measured when it shows";
    ExpectLaidOutAfresh(ui, "Sub");
}

TEST(Text, UnknownAlignmentIsRefusedWithFileAndField) {
    test::TestWorld w({{"Main", R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "L", "components": [{"type": "RectTransform"}, {"type": "Text", "alignment": "middle"}]}]}]})"}},
                      {});
    std::vector<engine::ContentError> errors;
    // The scene is read directly, without starting the world, so the error comes back in the list
    // and the scene itself as null.
    EXPECT_EQ(w.E().GetContent().Scene("Main", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The place is given in two parts: the path of names down to the object, then the component
    // type and its field.
    EXPECT_EQ(errors[0].objectPath, "C/L");
    EXPECT_EQ(errors[0].field, "Text.alignment");
    EXPECT_NE(errors[0].message.find(R"("left", "center" or "right")"), std::string::npos) << errors[0].ToString();
}

}  // namespace
