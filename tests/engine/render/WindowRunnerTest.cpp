// The front-end's --screenshot run: steps to the time asked, draws that frame into a PNG.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

#include "app/WindowRunner.h"
#include "support/TestWorld.h"

namespace {

// A white box with a lamp between it and the camera, in the dark.
const char* kScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -4], "components": [{"type": "Camera"}]},
  {"name": "Crate", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 1, 1, 1]}]}]},
  {"name": "Lamp", "position": [0, 1, -1.5], "components": [{"type": "Light", "intensity": 4}]}
]})";

CommandLine Options(const test::TestWorld& w, const std::string& shot, double at) {
    CommandLine options;
    options.headless = true;
    options.contentDir = w.Dir().string();
    options.screenshot = shot;
    options.screenshotAt = at;
    options.seed = 1;
    return options;
}

TEST(WindowRunner, ScreenshotShowsTheViewAtTheGivenTime) {
    test::TestWorld w({{"Main", std::string(kScene)}});
    std::string shot = (w.Dir() / "view.png").string();
    ASSERT_EQ(RunWindow(Options(w, shot, 0.5)), 0);
    int width = 0, height = 0, channels = 0;
    unsigned char* png = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(png);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    auto at = [&](int x, int y) { return png[(y * width + x) * 3]; };
    EXPECT_GT(at(640, 360), 100) << "the lit box in the middle";
    EXPECT_LT(at(40, 40), 20) << "the dark around it";
    stbi_image_free(png);

    // A file that cannot be written is an error, not a crash.
    EXPECT_EQ(RunWindow(Options(w, (w.Dir() / "no/such/dir/view.png").string(), 0.1)), 1);
}

// The screenshot shows the window: at a render scale below 1 it is still the
// window's size. A render scale out of range (here from --set) stops the run.
TEST(WindowRunner, TheRenderScaleComesFromTheSettingsAndIsChecked) {
    test::TestWorld w({{"Main", std::string(kScene)}});
    std::ofstream(w.Dir() / "settings.json") << R"({"renderScale": "0.5"})";
    std::string shot = (w.Dir() / "half.png").string();
    ASSERT_EQ(RunWindow(Options(w, shot, 0.5)), 0);
    int width = 0, height = 0, channels = 0;
    unsigned char* png = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(png);
    EXPECT_EQ(glm::ivec2(width, height), glm::ivec2(1280, 720));
    EXPECT_GT(png[(360 * width + 640) * 3], 100) << "the lit box in the middle";
    stbi_image_free(png);

    CommandLine options = Options(w, (w.Dir() / "none.png").string(), 0.1);
    options.settings = {"renderScale=0.1"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWindow(options), 2);
    std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_NE(stderrText.find("settings.json: \"renderScale\": \"0.1\" is not a number from 0.25 to 1"), std::string::npos)
        << stderrText;
    EXPECT_FALSE(std::filesystem::exists(w.Dir() / "none.png"));
}

// A bot's game played in the window tells what the same game headless tells.
TEST(WindowRunner, ABotsGameEndsWithTheSummary) {
    std::string error;
    auto options = CommandLine::Parse({"--autoplay", "--seed", "5", "--until", "0.5", "--size", "320x180"}, error);
    ASSERT_TRUE(options) << error;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunWindow(*options), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("seed 5\nautoplay: phases (game seconds)\n  menu ", 0), 0u) << out;
    EXPECT_NE(out.find("stopped at step: "), std::string::npos) << out;
}

}  // namespace
