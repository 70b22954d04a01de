// Adverts: a request waits, loads a fresh advert and shows it once loaded; a
// newer request ends the older poller; the local network's interstitial holds
// time and sound and takes the input until closed; bad identifiers are refused.
#include <gtest/gtest.h>

#include "engine/adverts/AdvertSystem.h"
#include "engine/adverts/LocalAdverts.h"
#include "engine/audio/AudioSystem.h"
#include "shell/Anuncios.h"
#include "support/TestWorld.h"

namespace {

// Anuncios sits on the object tagged Master, which the world helper below looks up by name. The
// canvas carries one button with the role "pause", so a test can tell whether presses still reach
// the game while an advert covers it.
const char* kScene = R"({"objects": [
    {"name": "MasterOBJ", "tag": "Master", "components": [{"type": "Anuncios"}]},
    {"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Gear", "components": [{"type": "RectTransform"}, {"type": "Button", "role": "pause"}]}]}
]})";

// The values are spliced into the JSON unescaped, so they must hold no quotes or backslashes. The
// default identifiers are a well-formed pair: 16 digits, '~' and 10 digits for the app, the same
// 16 digits, '/' and 10 digits for the unit.
std::string Settings(const std::string& backend, const std::string& app = "mireva-pub-0000000000000000~0000000001",
                     const std::string& unit = "mireva-pub-0000000000000000/0000000001") {
    return R"({"adverts": ")" + backend + R"(", "advertsLoadSeconds": "2", "advertsFailPercent": "0",
               "advertsAppId": ")" + app + R"(", "advertsUnitId": ")" + unit + R"("})";
}

struct AdvertWorld : test::TestWorld {
    // The settings go in after the world is built but before Start(), because the identifiers and
    // network settings are judged during the start: the tests on bad settings find their fault as
    // soon as this constructor returns.
    explicit AdvertWorld(const std::string& settings) : TestWorld(std::vector<std::pair<std::string, std::string>>{{"Launch", kScene}}) {
        std::string error;
        EXPECT_TRUE(E().GetSettings().Parse(settings, "settings.json", error)) << error;
        Start();
    }
    mireva::Anuncios& Ads() { return *Find("MasterOBJ")->GetComponent<mireva::Anuncios>(); }
    // Null when the service in use is not the local network, which is how the last test sees that
    // adverts are off. Tests that dereference it must run with the "local" backend.
    engine::LocalAdverts* Local() {
        return dynamic_cast<engine::LocalAdverts*>(&engine::AdvertSystem::Of(E())->Service(E()));
    }
    size_t Advert(const char* action) { return Count("advert", {{"action", action}}); }
};

TEST(Anuncios, ARequestWaitsLoadsAndShowsOnceLoaded) {
    for (const char* backend : {"local", "none"}) {
        SCOPED_TRACE(backend);
        bool local = std::string(backend) == "local";
        AdvertWorld w(Settings(backend));
        w.Ads().MostrarAD(2);  // the key, "VHS7" and "VHS6" ask for one 2 s later
        // The wait is bracketed: nothing at 1.9 s, one load at 2.1 s.
        w.Seconds(1.9);
        EXPECT_EQ(w.Advert("loading"), 0u);
        w.Seconds(0.2);
        EXPECT_EQ(w.Advert("loading"), 1u);
        // Loading began up to 0.1 s ago, at about 2.0 s. 110 frames at 60 a second add 1.83 s,
        // which makes about 1.93 s of loading and is still short of 2 s; the next 10 frames carry
        // it past.
        w.Frames(2 * 60 - 10);
        EXPECT_EQ(w.Advert("shown"), 0u) << "the local network takes 2 s to load";
        w.Frames(10);
        // With "none" the request still reports "loading", but nothing is ever loaded or shown,
        // and that must not raise a fault either.
        EXPECT_EQ(w.Advert("loaded"), local ? 1u : 0u);
        EXPECT_EQ(w.Advert("shown"), local ? 1u : 0u);
        EXPECT_EQ(w.Count("log", {{"text", "markalos"}}), local ? 1u : 0u);
        w.Frames(30 * 60);  // frames: a covering advert holds game time
        EXPECT_EQ(w.Advert("shown"), local ? 1u : 0u) << "an advert shows once";
        EXPECT_EQ(w.Count("fault"), 0u);
    }
}

TEST(Anuncios, ANewerRequestEndsTheOlderPollerAndShowsOnlyTheLatest) {
    AdvertWorld w(Settings("local"));
    w.Ads().MostrarAD(2);
    w.Seconds(0.5);
    // Both requests wait 2 s, so loads begin at about 2.0 s and 2.5 s and two "loading" events are
    // right. Only the poller of the second may go on to show its advert.
    w.Ads().MostrarAD(2);
    w.Frames(6 * 60);
    EXPECT_EQ(w.Advert("loading"), 2u);
    ASSERT_EQ(w.Advert("shown"), 1u);
    // The assertion above guarantees a match, so the iterator can be dereferenced without
    // comparing it with end().
    auto shown = std::find_if(w.Events().begin(), w.Events().end(),
                              [](const auto& e) { return e["kind"] == "advert" && e["action"] == "shown"; });
    EXPECT_EQ((*shown)["advert"], w.Ads().ad) << "the latest advert";
    EXPECT_EQ(w.Local()->Held(), 1u) << "the older advert was released";
}

TEST(Anuncios, OfflineRequestsDoNotPileUp) {
    AdvertWorld w(R"({"adverts": "local", "advertsFailPercent": "100",
                      "advertsAppId": "mireva-pub-0000000000000000~0000000001",
                      "advertsUnitId": "mireva-pub-0000000000000000/0000000001"})");
    // The baseline is taken once the world has started, so the later comparison counts only what
    // the requests add.
    size_t routines = w.E().Routines().PendingCount();
    for (int i = 0; i < 50; ++i) {
        w.Ads().SolicitarAd();
        // Each load has to fail within these 3 s, since 50 failures are expected from 50 rounds.
        w.Seconds(3);
    }
    EXPECT_EQ(w.Advert("failed"), 50u);
    EXPECT_EQ(w.Advert("shown"), 0u);
    EXPECT_EQ(w.Local()->Held(), 1u);
    // A poller that outlived its failed advert would show here as up to 50 extra routines.
    EXPECT_EQ(w.E().Routines().PendingCount(), routines + 1) << "one poller, the newest";
}

TEST(Anuncios, TheInterstitialHoldsTimeAndSoundAndTakesTheInputUntilClosed) {
    AdvertWorld w(Settings("local"));
    auto* audio = w.E().GetSystem<engine::AudioSystem>();
    // A press before the advert proves that the button works. The count must then stay at 1, so
    // the later check cannot pass merely because the button was dead.
    w.E().GetInput().PressButton("pause");
    w.Frames(1);
    ASSERT_EQ(w.Count("button_pressed"), 1u);
    w.Ads().SolicitarAd();
    // SolicitarAd has no wait of its own: 2 s of loading plus 6 frames for the poller to notice
    // and show the advert.
    w.Frames(2 * 60 + 6);
    ASSERT_EQ(w.Advert("shown"), 1u);
    ASSERT_TRUE(w.Local()->Covering());
    // Read after the advert is up, so the clock is already held and the comparison can be exact.
    double gameTime = w.E().GetTime().time;
    w.Frames(60);
    EXPECT_EQ(w.E().GetTime().time, gameTime) << "game time stands still";
    EXPECT_TRUE(audio->Paused());
    // Both presses land about 1 s into the advert: "pause" must not reach the game, and the close
    // role must not work yet.
    w.E().GetInput().PressButton("pause");
    w.E().GetInput().PressButton(engine::LocalAdverts::kCloseRole);
    w.Frames(1);
    EXPECT_EQ(w.Count("button_pressed"), 1u) << "the advert takes every press";
    EXPECT_EQ(w.Advert("closed"), 0u) << "no closing before 5 s";
    // With the 61 frames already run, this makes 301 since the advert was seen showing, just over
    // the 5 s (300 frames) before it may be closed.
    w.Frames(4 * 60);
    w.E().GetInput().PressButton(engine::LocalAdverts::kCloseRole);
    w.Frames(1);
    EXPECT_EQ(w.Advert("closed"), 1u);
    EXPECT_FALSE(audio->Paused());
    EXPECT_EQ(w.E().GetTime().timeScale, 1.0f);
    // The time scale is back at once, but the clock moves only when another frame runs.
    w.Frames(1);
    EXPECT_GT(w.E().GetTime().time, gameTime);
}

TEST(Anuncios, TheCloseButtonIsTappedAfterTheCountdown) {
    AdvertWorld w(Settings("local"));
    w.Ads().SolicitarAd();
    w.Frames(2 * 60 + 6);
    // 301 frames, one more than the 5 s countdown, before the tap.
    w.Frames(5 * 60 + 1);
    // The position is worked out from the current screen size instead of being fixed, so the tap
    // follows the layout of the button.
    glm::vec2 centre = engine::LocalAdverts::CloseButton(w.E().GetInput().ScreenSize()).Center();
    // Press and release are given a frame each, so the input sees a full tap and not a press that
    // vanished within one frame.
    w.E().GetInput().PointerDown(1, centre);
    w.Frames(1);
    w.E().GetInput().PointerUp(1);
    w.Frames(1);
    EXPECT_EQ(w.Advert("closed"), 1u);
}

TEST(Anuncios, MalformedIdentifiersAreRefusedWithAClearError) {
    // In the fifth row each identifier is well formed by itself; the pair is refused because the
    // 16 digits differ.
    const std::pair<std::string, std::string> bad[] = {
        {"mireva-pub-000000000000000~0000000001", "mireva-pub-0000000000000000/0000000001"},   // 15 digits
        {"mireva-pub-0000000000000000/0000000001", "mireva-pub-0000000000000000/0000000001"},  // '/' in the app
        {"Mireva-pub-0000000000000000~0000000001", "Mireva-pub-0000000000000000/0000000001"},  // capital
        {"mireva-pub-0000000000000000~0000000001", "mireva-pub-0000000000000000~0000000001"},  // '~' in the unit
        {"mireva-pub-0000000000000000~0000000001", "mireva-pub-0000000000000009/0000000001"},  // other publisher
        {"", "mireva-pub-0000000000000000/0000000001"},
    };
    for (const auto& [app, unit] : bad) {
        SCOPED_TRACE(app + " " + unit);
        AdvertWorld w(Settings("local", app, unit));
        ASSERT_EQ(w.Count("fault"), 1u);
        std::string text;
        for (auto& e : w.Events())
            if (e["kind"] == "fault") text = e["text"];
        EXPECT_NE(text.find("settings.json"), std::string::npos) << text;
        EXPECT_NE(text.find("identifier"), std::string::npos) << text;
        // No wait, and 5 s of frames, are ample for a load to begin if the refusal did not hold;
        // the backend is "local", so nothing else would stop it.
        w.Ads().MostrarAD(0);
        w.Frames(5 * 60);
        EXPECT_EQ(w.Advert("loading"), 0u);
    }
}

TEST(Anuncios, BadNetworkSettingsAreFaultsThatTurnAdvertsOff) {
    for (const char* settings : {R"({"adverts": "network"})", R"({"advertsLoadSeconds": "soon"})",
                                 R"({"advertsFailPercent": "150"})"}) {
        SCOPED_TRACE(settings);
        nlohmann::json j = nlohmann::json::parse(settings);
        // Valid identifiers are added to every case, so the single fault can come only from the
        // setting under test.
        j["advertsAppId"] = "mireva-pub-0000000000000000~0000000001";
        j["advertsUnitId"] = "mireva-pub-0000000000000000/0000000001";
        AdvertWorld w(j.dump());
        EXPECT_EQ(w.Count("fault"), 1u);
        EXPECT_EQ(w.Local(), nullptr);
    }
}

}  // namespace
