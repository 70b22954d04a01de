// Screen fades: the blend in game time, replacement on the spot, freezing
// at time scale 0, and the menu fader's intro gate.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "shell/Fade.h"
#include "shell/FadeMenu.h"
#include "shell/MasterWorld.h"

namespace {

using gametest::MasterWorld;

// The image starts opaque black, so the menu stays dark until the intro fade without any fade
// having run.
const char* kMenuFader = R"({"name": "FadeManager", "components": [{"type": "FadeMenu", "fadeimage": "MenuImage"}]},
    {"name": "MenuImage", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0, 0, 0, 1]}]})";

float Opacity(MasterWorld& w, const std::string& image = "Image") { return w.Get<engine::Image>(image).color.a; }

TEST(Fade, ToBlackIsOpaqueWithinItsDurationPlusOneFrameAndStays) {
    MasterWorld w;
    auto& fade = w.Get<mireva::Fade>("MasterOBJ");
    fade.FadeToCustom(true, 0.3f);
    EXPECT_EQ(w.Count("fade", {{"component", "Fade"}, {"direction", "to_black"}, {"duration", 0.3f}}), 1u);
    w.Seconds(0.15);
    // Halfway through 0.3 s the shade is 0.5. One frame moves it by about 0.056 (1/60 over 0.3),
    // so the tolerance allows for being a single frame off.
    EXPECT_NEAR(Opacity(w), 0.5f, 0.06f);
    w.Seconds(0.15);
    // The blend may need one frame beyond its duration to land exactly on 1.
    w.Frames(1);
    EXPECT_FLOAT_EQ(Opacity(w), 1.0f);
    EXPECT_FALSE(fade.isInTransition);
    w.Seconds(3.0);
    EXPECT_FLOAT_EQ(Opacity(w), 1.0f);
    EXPECT_EQ(w.Get<engine::Image>("Image").color.r, 0.0f);
}

TEST(Fade, ANewRequestStartsFromItsOwnEnd) {
    MasterWorld w;
    auto& fade = w.Get<mireva::Fade>("MasterOBJ");
    fade.FadeToCustom(true, 1.0f);
    // The shade is about 0.5 here. The new fade must not continue from it: it starts at 1, and one
    // frame later is about 0.98, hence the bound of 0.95.
    w.Seconds(0.5);
    fade.FadeToCustom(false, 1.0f);
    w.Frames(1);
    EXPECT_GT(Opacity(w), 0.95f) << "jumps to black and fades from there";
    w.Seconds(1.0);
    EXPECT_FLOAT_EQ(Opacity(w), 0.0f);
    EXPECT_FALSE(fade.isInTransition);
}

TEST(Fade, FreezesAtTimeScaleZero) {
    MasterWorld w;
    w.Get<mireva::Fade>("MasterOBJ").FadeToCustom(true, 1.0f);
    w.Seconds(0.4);
    float shade = Opacity(w);
    w.E().GetTime().timeScale = 0.0f;
    // Frames, since game time stands still at scale 0.
    w.Frames(60);
    EXPECT_FLOAT_EQ(Opacity(w), shade);
    w.E().GetTime().timeScale = 1.0f;
    // 0.4 s before the freeze and 0.7 s now make 1.1 s, past the 1 s duration only if the earlier
    // progress was kept.
    w.Seconds(0.7);
    EXPECT_FLOAT_EQ(Opacity(w), 1.0f);
}

TEST(Fade, NoDurationEndsAtOnceWithoutBreakingTheShade) {
    MasterWorld w;
    // A duration of 0 leaves nothing to divide the elapsed time by, so the shade has to come out
    // as exactly 1 and not as an undefined number.
    w.Get<mireva::Fade>("MasterOBJ").FadeToCustom(true, 0.0f);
    w.Frames(2);
    EXPECT_FLOAT_EQ(Opacity(w), 1.0f);
    EXPECT_FALSE(w.Get<mireva::Fade>("MasterOBJ").isInTransition);
}

TEST(FadeMenu, RequestsAreDroppedUntilTheIntroFadeBegins) {
    MasterWorld w(kMenuFader);
    auto& fader = w.Get<mireva::FadeMenu>("FadeManager");
    EXPECT_TRUE(fader.BSactive);
    // These three arrive while the gate is closed. They are lost, not queued: none of them appears
    // even after it opens.
    fader.FadeCorto();
    fader.FadeTo();
    fader.Faden(true, 1.0f);
    fader.IniciarIntro();
    // IniciarIntro opens the gate after 15 s, so the checks stand at 14.9 s and 15.1 s.
    w.Seconds(14.9);
    EXPECT_EQ(w.Count("fade", {{"component", "FadeMenu"}}), 0u);
    EXPECT_FLOAT_EQ(Opacity(w, "MenuImage"), 1.0f) << "black until the intro";
    w.Seconds(0.2);
    EXPECT_FALSE(fader.BSactive);
    EXPECT_EQ(w.Count("fade", {{"component", "FadeMenu"}, {"direction", "from_black"}, {"duration", 2.25f}}), 1u);
    // The intro fade takes 2.25 s from the 15 s mark; this step ends at 17.4 s, after it is done.
    w.Seconds(2.3);
    EXPECT_FLOAT_EQ(Opacity(w, "MenuImage"), 0.0f);
    fader.FadeCorto();
    EXPECT_EQ(w.Count("fade", {{"component", "FadeMenu"}, {"direction", "to_black"}, {"duration", 2.0f}}), 1u);
}

TEST(FadeMenu, FadeBlackWhileGatedStillFadesInLaterIfTheGateHasOpened) {
    MasterWorld w(kMenuFader);
    auto& fader = w.Get<mireva::FadeMenu>("FadeManager");
    // The duration of 1 s tells these fade-ins apart from the intro's own, which is also from
    // black but lasts 2.25 s.
    nlohmann::json fadeIn = {{"component", "FadeMenu"}, {"direction", "from_black"}, {"duration", 1.0f}};
    fader.IniciarIntro();
    w.Seconds(1.0);
    // The gate is asked twice: at the call for the fade to black, and again 10 s later for the
    // fade-in. A call made while gated can therefore still produce the second half.
    fader.FadeBlack(true);  // its fade-in at 11 s meets a closed gate
    w.Seconds(9.0);
    fader.FadeBlack(true);  // its fade-in at 20 s finds the gate open (15 s)
    EXPECT_EQ(w.Count("fade", {{"component", "FadeMenu"}}), 0u) << "no fade to black while gated";
    // This ends at 19.9 s, after the gate opened but before the fade-in that is due at 20 s.
    w.Seconds(9.9);
    EXPECT_EQ(w.Count("fade", fadeIn), 0u);
    w.Seconds(0.2);
    EXPECT_EQ(w.Count("fade", fadeIn), 1u);

    fader.FadeBlack(false);  // open: black in 1.5 s, back 2 s later in 1 s
    EXPECT_EQ(w.Count("fade", {{"component", "FadeMenu"}, {"direction", "to_black"}, {"duration", 1.5f}}), 1u);
    w.Seconds(2.05);
    EXPECT_EQ(w.Count("fade", fadeIn), 2u);
}

}  // namespace
