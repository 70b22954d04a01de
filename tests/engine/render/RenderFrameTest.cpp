// Real frames on Mesa's software renderer through SDL's offscreen driver:
// what the camera sees lands where it should, the interface on top.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shaders.h"
#include "engine/render/UiDrawList.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

// Uses EXPECT because ASSERT cannot return a value, so the caller must check for null. The tests
// open the window first, as a renderer needs its GL context, and declare it before the world, so
// that it outlives the renderer.
std::unique_ptr<engine::Window> OpenHidden(engine::GlDialect dialect, glm::ivec2 size = {320, 180}) {
    std::string error;
    auto window = engine::Window::Open({"test", size, dialect, true}, error);
    EXPECT_TRUE(window) << error;
    return window;
}

// The renderer of `w`, drawing into the open window at `size`, with drawing switched on.
engine::Renderer& AddRenderer(TestWorld& w, glm::ivec2 size, engine::GlDialect dialect = engine::GlDialect::Desktop) {
    // The engine inside w owns the renderer, so the reference holds only while w lives. The
    // world's directory is where the renderer looks for pictures.
    auto& renderer = w.E().AddSystem<engine::Renderer>(w.E(), w.Dir().string(), dialect);
    renderer.SetViewport(size);
    w.E().SetRenderingEnabled(true);
    return renderer;
}

// Mean brightness (0..255) of a pixel rectangle of an RGBA picture.
float Brightness(const std::vector<unsigned char>& rgba, int width, glm::ivec2 from, glm::ivec2 to) {
    // The rectangle includes from and leaves out to, and must not be empty, or the mean is 0 / 0.
    // Rows count from the top, as in the interface's coordinates, and alpha is ignored: a pixel of
    // (90, 60, 30) counts as 60.
    double sum = 0;
    int count = 0;
    for (int y = from.y; y < to.y; ++y)
        for (int x = from.x; x < to.x; ++x, ++count) {
            const unsigned char* p = &rgba[size_t(y * width + x) * 4];
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    return float(sum / count);
}

// Camera at z = -5 looking along +Z; a red box lit by a lamp to the camera's right (+X).
const char* kScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -5], "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Floor", "components": [{"type": "MeshRenderer", "mesh": "plane", "materials": [{"color": [0.5, 0.5, 0.5, 1]}]}]},
  {"name": "Crate", "position": [1.6, 1, 0], "components": [{"type": "MeshRenderer", "mesh": "box",
     "materials": [{"color": [0.9, 0.2, 0.2, 1]}]}]},
  {"name": "Lamp", "position": [1.6, 1.5, -1.5], "components": [{"type": "Light", "intensity": 6, "range": 6}]}
]})";

TEST(RenderFrame, LitBoxAndLabelAppearWhereTheSceneAndListPutThem) {
    const glm::ivec2 size{320, 180};
    auto window = OpenHidden(engine::GlDialect::Desktop, size);
    ASSERT_TRUE(window);
    TestWorld w({{"Main", std::string(kScene)}});
    auto& renderer = AddRenderer(w, size);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    w.Start();
    engine::UiDrawEntry label;
    label.position = {10, 8};
    label.size = {140, 30};
    label.text = "Cintas: 3";
    label.fontSize = 20;
    engine::UiDrawList::Of(w.E()).Add(label);
    w.E().Render();
    auto pixels = engine::ReadFramePixels(size);

    // The box sits right of the centre (+X is right); the lit face is red.
    glm::ivec2 boxFrom{200, 60}, boxTo{240, 100};
    // The crate's centre is 5 units ahead, where half the picture's height spans 5 * tan(30°) =
    // 2.89 units, so a unit is about 31 pixels. x = 1.6 then lands near column 160 + 50 = 210,
    // inside the rectangle.
    float box = Brightness(pixels, size.x, boxFrom, boxTo);
    // The same rectangle mirrored about column 160: 320 - 240 = 80 and 320 - 200 = 120. Were left
    // and right swapped, the crate would show here.
    float mirror = Brightness(pixels, size.x, {80, 60}, {120, 100});
    // A fixed floor beside the ratio below, so that two nearly black rectangles cannot pass.
    EXPECT_GT(box, 40.0f);
    EXPECT_GT(box, 4.0f * mirror + 10.0f);
    // Row 80, column 220, a point on the crate. Its material has 0.9 red to 0.2 green, which
    // leaves room for the factor of two.
    const unsigned char* centre = &pixels[size_t(80 * size.x + 220) * 4];
    EXPECT_GT(centre[0], 2 * centre[1]) << "red dominates the box";
    // The label: bright glyph pixels in its rectangle, none in the dark just below it.
    EXPECT_GT(Brightness(pixels, size.x, {10, 8}, {110, 30}), 25.0f);
    EXPECT_LT(Brightness(pixels, size.x, {10, 36}, {110, 56}), 8.0f);

    auto stats = renderer.Scene().LastStats();
    // The floor and the crate. The interface label is not counted among them.
    EXPECT_EQ(stats.drawn, 2);
    EXPECT_EQ(stats.pointLights, 1);

    // The same frame as a PNG file.
    auto file = std::filesystem::path(std::getenv("SHOT") ? std::getenv("SHOT") : (w.Dir() / "shot.png").string());
    std::string error;
    // It is given no pixels and reads the frame itself, so nothing may be drawn between
    // ReadFramePixels above and this call.
    ASSERT_TRUE(engine::SaveScreenshot(file.string(), size, error)) << error;
    int pw = 0, ph = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds, to match the layout of pixels.
    unsigned char* png = stbi_load(file.string().c_str(), &pw, &ph, &channels, 4);
    ASSERT_TRUE(png);
    EXPECT_EQ(glm::ivec2(pw, ph), size);
    // PNG loses nothing, so the bytes must match exactly. This also catches a picture saved upside
    // down.
    EXPECT_EQ(std::vector<unsigned char>(png, png + pixels.size()), pixels);
    // stb hands over the buffer, and the vector above compared a copy of it.
    stbi_image_free(png);
}

// Under a black screen neither the view nor the interface below it is drawn:
// the window is the screen's colour, what lies over it shows.
TEST(RenderFrame, ABlackScreenHidesTheViewAndTheInterfaceBelowIt) {
    const glm::ivec2 size{320, 180};
    auto window = OpenHidden(engine::GlDialect::Desktop, size);
    ASSERT_TRUE(window);
    TestWorld w({{"Main", std::string(kScene)}});
    auto& renderer = AddRenderer(w, size);
    // At half scale the view is stretched onto the window, so the test also covers leaving out the
    // view on that path.
    renderer.SetRenderScale(0.5f);
    w.Start();
    // Draws one frame from a fresh list of four entries, each over those before it: a label, a
    // screen over the whole window, a half-transparent blue sheet and a small white panel. Only
    // the alpha of the screen varies.
    auto frame = [&](float screenAlpha) {
        auto& list = engine::UiDrawList::Of(w.E());
        list.Clear();
        // The reference is used up before the next entry is asked for. Only the label needs more
        // than a place, a size and a colour.
        auto add = [&](glm::vec2 position, glm::vec2 rect, glm::vec4 color) -> engine::UiDrawEntry& {
            engine::UiDrawEntry& e = list.Next();
            e.position = position;
            e.size = rect;
            e.color = color;
            return e;
        };
        engine::UiDrawEntry& label = add({10, 8}, {140, 30}, {1, 1, 1, 1});
        label.text = "Label";
        label.fontSize = 20;
        // Dark red in place of black, so that the screen's own colour can be measured in the
        // result.
        add({0, 0}, glm::vec2(size), {0.4f, 0.0f, 0.0f, screenAlpha});
        add({0, 0}, glm::vec2(size), {0.0f, 0.0f, 0.8f, 0.5f});
        add({300, 160}, {20, 20}, {1, 1, 1, 1});
        w.E().Render();
        return engine::ReadFramePixels(size);
    };
    auto pixels = frame(1.0f);
    // An opaque screen over the whole window means that no object of the scene is drawn at all.
    EXPECT_EQ(renderer.Scene().LastStats().drawn, 0);
    // The first point is on the crate when the view shows, the second within the label's
    // rectangle.
    for (glm::ivec2 at : {glm::ivec2{220, 80}, glm::ivec2{40, 20}}) {
        const unsigned char* p = &pixels[size_t(at.y * size.x + at.x) * 4];
        // Half of the screen's 0.4 red is 0.2 * 255 = 51, and half of the sheet's 0.8 blue is 0.4
        // * 255 = 102. A crate or label showing through would shift these.
        EXPECT_NEAR(p[0], 51, 2) << "neither the crate nor the label shows";
        EXPECT_NEAR(p[1], 0, 2);
        EXPECT_NEAR(p[2], 102, 2);
    }
    // Sampled two pixels inside the panel, clear of its edges.
    EXPECT_GT(Brightness(pixels, size.x, {302, 162}, {318, 178}), 250.0f) << "the panel on top shows";

    // The screen still covers the whole window but lets a tenth through, so the floor and the
    // crate must be drawn again.
    frame(0.9f);
    EXPECT_EQ(renderer.Scene().LastStats().drawn, 2) << "a see-through screen shows the view";
}

TEST(RenderFrame, SwitchingALightOffDarkensWhatItLit) {
    const glm::ivec2 size{320, 180};
    auto window = OpenHidden(engine::GlDialect::Desktop, size);
    ASSERT_TRUE(window);
    TestWorld w({{"Main", std::string(kScene)}});
    AddRenderer(w, size);
    w.Start();
    w.E().Render();
    float lit = Brightness(engine::ReadFramePixels(size), size.x, {200, 60}, {240, 100});
    // No frame of the world runs between the two renders, so the change has to reach the very next
    // Render.
    w.Find("Lamp")->SetActive(false);
    w.E().Render();
    float dark = Brightness(engine::ReadFramePixels(size), size.x, {200, 60}, {240, 100});
    // The factor compares the two frames and the added 10 rules out noise near black. If dark is
    // 5, lit must exceed 25.
    EXPECT_GT(lit, 3.0f * dark + 10.0f);
}

// A small unlit green box in front of a big red one that a lamp lights: the
// lit one is shaded after the unlit one, yet shows only around it.
TEST(RenderFrame, TheNearestSurfaceShowsWhateverOrderTheyAreShadedIn) {
    const glm::ivec2 size{320, 180};
    auto window = OpenHidden(engine::GlDialect::Desktop, size);
    ASSERT_TRUE(window);
    TestWorld w({{"Main", std::string(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -5], "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Near", "position": [0, 1, -2], "scale": [0.3, 0.3, 0.3], "components": [{"type": "MeshRenderer", "mesh": "box",
         "materials": [{"color": [0, 0, 0, 1], "emissive": [0, 0.8, 0]}]}]},
      {"name": "Far", "position": [0, 1, 2], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "mesh": "box",
         "materials": [{"color": [0.9, 0.2, 0.2, 1]}]}]},
      {"name": "Lamp", "position": [0, 2.2, 0.2], "components": [{"type": "Light", "intensity": 6, "range": 2}]}
    ]})")}});
    auto& renderer = AddRenderer(w, size);
    w.Start();
    w.E().Render();
    auto pixels = engine::ReadFramePixels(size);
    // Both points lie on the middle row. Column 160 is the centre of both boxes; column 178 is
    // past the edge of the near one and still on the far one.
    const unsigned char* centre = &pixels[size_t(90 * size.x + 160) * 4];
    const unsigned char* beside = &pixels[size_t(90 * size.x + 178) * 4];
    // The near box is black and glows green, so its colour here owes nothing to the lamp.
    EXPECT_GT(centre[1], 100);
    EXPECT_LT(centre[0], 20) << "the far box does not show through the near one";
    EXPECT_GT(beside[0], 60);
    EXPECT_GT(beside[0], 2 * beside[1]) << "the far box shows around the near one";
    // The lamp's range is 2. The near box's centre is about 2.5 away, too far for so small a box,
    // while the far one's is about 2.16 away and its size brings it into reach.
    EXPECT_EQ(renderer.Scene().LastStats().lightsShaded, 1) << "only the far box is lit";
}

TEST(RenderFrame, EverySpotLightShinesUpToTheCapNearestFirst) {
    const glm::ivec2 size{320, 180};
    auto window = OpenHidden(engine::GlDialect::Desktop, size);
    ASSERT_TRUE(window);
    // Two crates, each in the cone of its own spot; more spots, made first,
    // behind the camera, farther away and turned away, light nothing in view.
    auto spot = [](const std::string& name, glm::vec3 at, float yaw) {
        // Writes one spot light as a scene object. At yaw 0 it shines along +Z, the way the camera
        // looks; at 180 it shines the opposite way.
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
               std::to_string(at.z) + R"(], "rotation": [0, )" + std::to_string(yaw) +
               R"(, 0], "components": [{"type": "Light", "lightType": "spot", "intensity": 6, "range": 30, "spotAngle": 30}]})";
    };
    // These spots fill the cap by themselves, so the two that light the crates are only used if
    // nearness decides and not the order in the scene. Each ends in a comma because more objects
    // follow.
    std::string far;
    for (int i = 0; i < engine::shaders::kMaxSpotLights; ++i)
        far += spot("Far" + std::to_string(i), {float(i), 1.0f, -20.0f}, 180.0f) + ", ";
    TestWorld w({{"Main", R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -5], "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Left", "position": [-1.6, 1, 0], "components": [{"type": "MeshRenderer", "mesh": "box"}]},
      {"name": "Right", "position": [1.6, 1, 0], "components": [{"type": "MeshRenderer", "mesh": "box"}]}, )" +
                               far + spot("SpotLeft", {-1.6f, 1.0f, -3.0f}, 0.0f) + ", " +
                               spot("SpotRight", {1.6f, 1.0f, -3.0f}, 0.0f) + "]}"}});
    auto& renderer = AddRenderer(w, size);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    w.Start();
    // Draws a new frame and returns the left crate's brightness in x and the right one's in y, so
    // it can be called again after a light changes.
    auto crates = [&] {
        w.E().Render();
        auto pixels = engine::ReadFramePixels(size);
        return glm::vec2(Brightness(pixels, size.x, {80, 60}, {120, 100}), Brightness(pixels, size.x, {200, 60}, {240, 100}));
    };
    glm::vec2 both = crates();
    // The scene has two spots more than the cap, and the count must stop at the cap.
    EXPECT_EQ(renderer.Scene().LastStats().spotLights, engine::shaders::kMaxSpotLights);
    EXPECT_GT(both.x, 40.0f);
    EXPECT_GT(both.y, 40.0f);
    // The remaining spots still exceed the cap by one, so a far one can take the free place. It
    // points away from the crates and must not brighten them.
    w.Find("SpotLeft")->SetActive(false);
    glm::vec2 right = crates();
    EXPECT_GT(both.x, 3.0f * right.x + 10.0f) << "the left crate goes dark";
    // A change of more than one level would mean that the right crate's light was lost or altered
    // with the left one's.
    EXPECT_NEAR(right.y, both.y, 1.0f) << "the right one stays lit";
}

TEST(RenderFrame, TexturesTintTheSurfaceAndAMissingOneIsAFault) {
    const glm::ivec2 size{320, 180};
    auto window = OpenHidden(engine::GlDialect::Desktop, size);
    ASSERT_TRUE(window);
    // Two crates side by side in the lamp's light: one with a green picture, one naming a missing picture.
    TestWorld w({{"Main", std::string(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -5], "components": [{"type": "Camera"}]},
      {"name": "Green", "position": [-1, 1, 0], "components": [{"type": "MeshRenderer", "materials": [{"texture": "moss"}]}]},
      {"name": "Plain", "position": [1, 1, 0], "components": [{"type": "MeshRenderer", "materials": [{"texture": "gone"}]}]},
      {"name": "Lamp", "position": [0, 1, -2], "components": [{"type": "Light", "intensity": 6}]}]})")}});
    // The picture has to be on disk before the first frame, under the images folder of the
    // directory given to the renderer.
    std::filesystem::create_directories(w.Dir() / "images");
    // Sixteen texels of one colour, so filtering and smaller mip levels cannot change what is
    // measured.
    const unsigned char moss[4 * 4 * 3] = {40, 200, 40, 40, 200, 40, 40, 200, 40, 40, 200, 40, 40, 200, 40, 40, 200, 40,
                                           40, 200, 40, 40, 200, 40, 40, 200, 40, 40, 200, 40, 40, 200, 40, 40, 200, 40,
                                           40, 200, 40, 40, 200, 40, 40, 200, 40, 40, 200, 40};
    // 12 is the length of a row in bytes: 4 texels of 3.
    ASSERT_TRUE(stbi_write_png((w.Dir() / "images/moss.png").string().c_str(), 4, 4, 3, moss, 12));
    AddRenderer(w, size);
    w.Start();
    // Two frames, so that a fault raised again on each draw would be counted twice below.
    w.E().Render();
    w.E().Render();
    auto pixels = engine::ReadFramePixels(size);
    auto pixel = [&](glm::ivec2 p) { return &pixels[size_t(p.y * size.x + p.x) * 4]; };
    const unsigned char* green = pixel({110, 90});
    const unsigned char* plain = pixel({210, 90});
    EXPECT_GT(green[1], 2 * green[0]) << "the picture colours the left crate";
    EXPECT_GT(plain[0], 60) << "the right one is drawn white";
    // Equal channels show that the missing picture leaves no tint of its own.
    EXPECT_NEAR(plain[0], plain[1], 3);
    // Reported once, naming the picture and the file it looked for.
    ASSERT_EQ(w.Count("fault"), 1u);
    std::string expected = "texture 'gone': cannot read " + (w.Dir() / "images/gone.png").string();
    for (const auto& event : w.Events())
        if (event["kind"] == "fault") {
            // rfind from position 0 matches only at the start of the text, so whatever follows the
            // file's name is left open.
            EXPECT_EQ(event["text"].get<std::string>().rfind(expected, 0), 0u) << event;
        }
}

// A glowing box in the dark and a one-pixel interface line beside it. At half
// scale the view is drawn at a quarter of the pixels and stretched with linear
// filtering, so the box's edges soften; the line stays one crisp pixel wide.
TEST(RenderFrame, AtALowerRenderScaleTheViewIsStretchedAndTheInterfaceStaysSharp) {
    const glm::ivec2 size{320, 180};
    // No lamp, and a black box that only glows, so at full scale the middle row holds just the
    // dark and one bright level, apart from the line.
    const char* scene = R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -5], "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Glow", "position": [0, 1, 0], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "mesh": "box",
         "materials": [{"color": [0, 0, 0, 1], "emissive": [1, 1, 1]}]}]}
    ]})";
    // Each round opens its own window and closes it at the end, so the two GL contexts are not
    // open at once.
    for (auto dialect : {engine::GlDialect::Desktop, engine::GlDialect::Es}) {
        SCOPED_TRACE(dialect == engine::GlDialect::Es ? "ES" : "desktop");
        auto window = OpenHidden(dialect, size);
        ASSERT_TRUE(window);
        TestWorld w({{"Main", std::string(scene)}});
        auto& renderer = AddRenderer(w, size, dialect);
        ASSERT_TRUE(renderer.Ok()) << renderer.Error();
        w.Start();
        // Grey levels between the dark and the box's glow along the middle row.
        auto softPixels = [&](const std::vector<unsigned char>& rgba) {
            // Counts grey pixels in the middle row, from 31 to 199. The interface line is at 255
            // and so stays out of the count.
            int soft = 0;
            for (int x = 0; x < size.x; ++x) {
                unsigned char v = rgba[size_t(90 * size.x + x) * 4];
                soft += v > 30 && v < 200;
            }
            return soft;
        };
        for (float scale : {1.0f, 0.5f}) {
            renderer.SetRenderScale(scale);
            // One pixel wide over the full height, at column 40, well to the left of the box.
            engine::UiDrawEntry line;
            line.position = {40, 0};
            line.size = {1, float(size.y)};
            line.color = {1, 1, 1, 1};
            engine::UiDrawList::Of(w.E()).Add(line);
            w.E().Render();
            auto pixels = engine::ReadFramePixels(size);
            // At 0.5 the view is 160 by 90, a quarter of the window's pixels.
            EXPECT_EQ(renderer.SceneSize(), glm::ivec2(glm::vec2(size) * scale));
            EXPECT_GT(pixels[size_t(90 * size.x + 160) * 4], 200) << "the box glows in the middle at scale " << scale;
            // At twice the size a window pixel's centre falls a quarter of the way between two
            // view pixels. Beside an edge that mixes glow and dark 1 to 3 and 3 to 1, about 64 and
            // 191 of 255, both inside the counted range. Two such pixels at each of two edges make
            // 4.
            EXPECT_EQ(softPixels(pixels), scale < 1.0f ? 4 : 0) << "its edges blur, two pixels each, only when stretched";
            // The top, middle and bottom rows, since the line must stay sharp over its whole
            // height.
            for (int y : {0, 90, 179}) {
                auto at = [&](int x) { return pixels[size_t(y * size.x + x) * 4]; };
                EXPECT_EQ(at(40), 255) << "the line at row " << y << ", scale " << scale;
                EXPECT_LT(at(39), 10) << "left of the line at row " << y << ", scale " << scale;
                EXPECT_LT(at(41), 10) << "right of the line at row " << y << ", scale " << scale;
            }
            // The list keeps its entries after a Render, so without this the next scale would draw
            // the line twice.
            engine::UiDrawList::Of(w.E()).Clear();
        }
    }
}

// "renderScale" from the settings: a number from 0.25 to 1, else the renderer
// does not start and says which file and setting.
// A see-through box leaves the 3D view's alpha below 1; the view still
// replaces what the window showed before (a white interface panel), at any scale.
TEST(RenderFrame, TheViewReplacesTheWindowsPixelsWhereSeeThroughThingsAre) {
    const glm::ivec2 size{320, 180};
    auto window = OpenHidden(engine::GlDialect::Desktop, size);
    ASSERT_TRUE(window);
    TestWorld w({{"Main", std::string(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -5], "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Glass", "position": [0, 1, 0], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "mesh": "box",
         "materials": [{"color": [0, 0, 0, 0.3]}]}]}
    ]})")}});
    auto& renderer = AddRenderer(w, size);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    w.Start();
    for (float scale : {1.0f, 0.5f}) {
        renderer.SetRenderScale(scale);
        // The first frame leaves the window white from edge to edge; the second is drawn with an
        // empty interface over the same window.
        engine::UiDrawEntry panel;
        panel.size = glm::vec2(size);
        panel.color = {1, 1, 1, 1};
        engine::UiDrawList::Of(w.E()).Add(panel);
        w.E().Render();
        engine::UiDrawList::Of(w.E()).Clear();
        w.E().Render();
        // The rectangle lies in the middle of the glass. Were the view blended by its own alpha,
        // the white of the first frame would show through here.
        EXPECT_LT(Brightness(engine::ReadFramePixels(size), size.x, {150, 80}, {170, 100}), 8.0f) << "scale " << scale;
    }
}

TEST(RenderFrame, TheRenderScaleSettingIsANumberFromAQuarterToOne) {
    auto window = OpenHidden(engine::GlDialect::Desktop);
    ASSERT_TRUE(window);
    // Both ends of the range are allowed.
    const std::pair<const char*, float> good[] = {{"1", 1.0f}, {"0.75", 0.75f}, {"0.25", 0.25f}};
    for (const auto& [text, scale] : good) {
        TestWorld w({{"Main", std::string(kScene)}});
        std::string error;
        // The value is written as a JSON string. The path only names the source of the text for
        // messages; the settings are parsed from the string given here.
        ASSERT_TRUE(w.E().GetSettings().Parse(std::string(R"({"renderScale": ")") + text + "\"}", "c/settings.json", error));
        // Built directly and after Parse, because the renderer reads the setting in its
        // constructor.
        engine::Renderer renderer(w.E(), w.Dir().string(), engine::GlDialect::Desktop);
        EXPECT_TRUE(renderer.Ok()) << text << ": " << renderer.Error();
        EXPECT_EQ(renderer.RenderScale(), scale);
    }
    // Values below and above the range, and text that is not a number. "0.5x" begins with a valid
    // number, so the whole text has to be one.
    for (const char* text : {"0.2", "1.5", "0", "-1", "half", "0.5x", ""}) {
        TestWorld w({{"Main", std::string(kScene)}});
        std::string error;
        // Parsing accepts these values: the range is checked by the renderer, not by the settings.
        ASSERT_TRUE(w.E().GetSettings().Parse(std::string(R"({"renderScale": ")") + text + "\"}", "c/settings.json", error));
        engine::Renderer renderer(w.E(), w.Dir().string(), engine::GlDialect::Desktop);
        // A bad value is refused outright and not moved to the nearest allowed one.
        EXPECT_FALSE(renderer.Ok()) << text;
        EXPECT_EQ(renderer.Error(), std::string(R"(c/settings.json: "renderScale": ")") + text +
                                        R"(" is not a number from 0.25 to 1)");
    }
    // Nothing is parsed here, so the renderer has to fall back on its default.
    TestWorld w({{"Main", std::string(kScene)}});
    engine::Renderer renderer(w.E(), w.Dir().string(), engine::GlDialect::Desktop);
    EXPECT_EQ(renderer.RenderScale(), 1.0f) << "no setting draws at the window's pixels";
}

// Three boxes alike (same mesh, no picture, the same lamp) are one draw, yet
// each shows at its own place, size and colour, lit on the face toward the lamp.
TEST(RenderFrame, ObjectsAlikeAreDrawnTogetherEachAtItsPlaceInItsColour) {
    const glm::ivec2 size{320, 180};
    auto window = OpenHidden(engine::GlDialect::Desktop, size);
    ASSERT_TRUE(window);
    // The arguments are pieces of JSON pasted in as text. Only place, scale and colour differ
    // between the boxes, so they can share one draw.
    auto box = [](const char* x, const char* scale, const char* color) {
        return std::string(R"({"name": "Box", "position": [)") + x + R"(, 1, 0], "scale": )" + scale +
               R"(, "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [{"color": )" + color + "}]}]}";
    };
    TestWorld w({{"Main", R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -5], "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Lamp", "position": [0, 1, -2.5], "components": [{"type": "Light", "intensity": 6, "range": 6}]}, )" +
                               box("-1.6", "[0.8, 0.8, 0.8]", "[0.9, 0.1, 0.1, 1]") + ", " +
                               box("0", "[1, 0.5, 1]", "[0.1, 0.9, 0.1, 1]") + ", " +
                               box("1.6", "[0.8, 0.8, 0.8]", "[0.1, 0.1, 0.9, 1]") + "]}"}});
    auto& renderer = AddRenderer(w, size);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    w.Start();
    w.E().Render();
    auto pixels = engine::ReadFramePixels(size);
    const auto& stats = renderer.Scene().LastStats();
    EXPECT_EQ(stats.drawn, 3);
    // Three objects in one batch. A change that gives the boxes different meshes, pictures or
    // lights would break this condition.
    EXPECT_EQ(stats.batches, 1);
    // Left red, centre green, right blue: each box's centre pixel is its colour, lit.
    const int centres[] = {100, 160, 220};
    // The channel doubles as the number of the box: 0 is the red one at column 100, 1 the green at
    // 160, 2 the blue at 220.
    for (int channel = 0; channel < 3; ++channel) {
        const unsigned char* p = &pixels[size_t(90 * size.x + centres[channel]) * 4];
        EXPECT_GT(p[channel], 60) << "box " << channel << " is lit";
        for (int other = 0; other < 3; ++other) {
            if (other == channel) continue;
            // The materials hold 0.9 of their own colour to 0.1 of the others, so the factor of
            // two passes easily unless the colours of the batch are mixed up.
            EXPECT_GT(p[channel], 2 * p[other]) << "box " << channel << " shows its own colour";
        }
    }
    // The centre box is half as tall: above and below it the dark shows.
    EXPECT_LT(Brightness(pixels, size.x, {150, 60}, {170, 70}), 8.0f);
    EXPECT_LT(Brightness(pixels, size.x, {150, 110}, {170, 120}), 8.0f);
}

TEST(RenderFrame, ShadersBuildForDesktopAndEs) {
    for (auto dialect : {engine::GlDialect::Desktop, engine::GlDialect::Es}) {
        auto window = OpenHidden(dialect);
        ASSERT_TRUE(window);
        // An ES context says "OpenGL ES" in its version string and a desktop one does not. Without
        // this check a fallback to the wrong context could hide a shader that fails in the other
        // dialect.
        bool es = window->GlVersion().find("OpenGL ES") != std::string::npos;
        EXPECT_EQ(es, dialect == engine::GlDialect::Es) << window->GlVersion();
        TestWorld w({{"Main", std::string(kScene)}});
        // The constructor builds the shaders, so no frame is needed: Ok and Error already tell the
        // result.
        engine::Renderer renderer(w.E(), w.Dir().string(), dialect);
        EXPECT_TRUE(renderer.Ok()) << (dialect == engine::GlDialect::Es ? "ES: " : "desktop: ") << renderer.Error();
    }
}

}  // namespace
