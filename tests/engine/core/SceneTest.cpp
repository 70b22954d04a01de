// Scene operations: additive at once, in the background, unload, and the
// single load that restarts the game.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "support/TestWorld.h"

namespace {

using test::Probe;
using test::TestWorld;

class Scenes : public ::testing::Test {
protected:
    Scenes()
        : w({{"Launch", R"({"objects": [{"name": "Root", "components": [{"type": "Probe"}]}]})"},
             {"Menu", R"({"objects": [{"name": "MenuThing", "tag": "M"}]})"},
             {"Level", R"({"objects": [{"name": "LevelThing", "components": [{"type": "Probe"}]}]})"}},
            {}, test::RegisterProbe) {
        Probe::Journal().clear();
        w.Start();
    }
    engine::SceneManager& S() { return w.E().Scenes(); }
    TestWorld w;
};

TEST_F(Scenes, AdditiveLoadCreatesItsObjectsInTheNextFrame) {
    S().LoadAdditive("Menu");
    EXPECT_FALSE(S().IsLoaded("Menu"));
    EXPECT_EQ(w.Find("MenuThing"), nullptr);
    w.Frames(1);
    EXPECT_TRUE(S().IsLoaded("Menu"));
    EXPECT_NE(w.Find("MenuThing"), nullptr);
    EXPECT_NE(w.Find("Root"), nullptr);  // the launch scene stays
}

TEST_F(Scenes, BackgroundLoadTakesSeveralFramesAndIsNotLoadedMeanwhile) {
    S().LoadAdditiveAsync("Level");
    for (int i = 1; i < engine::SceneManager::kBackgroundLoadFrames; ++i) {
        w.Frames(1);
        EXPECT_FALSE(S().IsLoaded("Level")) << i;
    }
    w.Frames(1);
    EXPECT_TRUE(S().IsLoaded("Level"));
    EXPECT_TRUE(S().BackgroundLoadThisFrame()) << "systems may spread their own work from here";
    EXPECT_NE(w.Find("LevelThing"), nullptr);
    w.Frames(1);
    EXPECT_FALSE(S().BackgroundLoadThisFrame());
}

// Loads asked while others are still read, in one frame or in several, more
// than the loader keeps jobs for, the same scene twice: each scene appears in
// its own due frame, in the order asked, with its own file's objects.
TEST_F(Scenes, BackgroundLoadsInFlightTogetherEachBringTheirOwnScene) {
    using Asks = std::vector<std::vector<std::string>>;  // the scenes asked in each frame
    for (const Asks& asks : {Asks{{"Menu", "Level"}}, Asks{{"Level"}, {"Menu"}}, Asks{{"Menu", "Level", "Menu"}, {}, {"Level"}}}) {
        S().LoadSingle(0);
        w.Frames(1);
        const size_t before = w.Events().size();
        std::vector<std::pair<std::string, uint64_t>> expected;  // scene and the frame it appears in
        for (const auto& frame : asks) {
            for (const std::string& scene : frame) {
                S().LoadAdditiveAsync(scene);
                expected.push_back({scene, w.E().GetTime().frame + engine::SceneManager::kBackgroundLoadFrames});
            }
            w.Frames(1);
        }
        w.Frames(engine::SceneManager::kBackgroundLoadFrames);
        std::vector<std::pair<std::string, uint64_t>> loaded;
        for (size_t i = before; i < w.Events().size(); ++i)
            if (const auto& e = w.Events()[i]; e["kind"] == "scene_loaded") loaded.push_back({e["scene"], e["frame"]});
        EXPECT_EQ(loaded, expected) << asks.size();
        for (engine::GameObject* object : w.E().AllObjects())
            EXPECT_EQ(object->Name(), S().NameOf(object->Scene()) == "Launch" ? "Root" : S().NameOf(object->Scene()) + "Thing");
    }
    EXPECT_EQ(w.Count("fault"), 0u);
}

// The file is read on the loader thread; its faults still reach the trace, in the
// frame the scene would have appeared; a restart drops a pending load, and the
// loads asked after it bring their own scenes.
TEST(BackgroundLoad, ABrokenSceneIsAFaultAndARestartDropsAPendingLoad) {
    TestWorld w({{"Launch", R"({"objects": []})"}, {"Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})"},
                 {"Level", R"({"objects": [{"name": "LevelThing"}]})"}, {"Menu", R"({"objects": [{"name": "MenuThing"}]})"}});
    w.Start();
    w.E().Scenes().LoadAdditiveAsync("Broken");
    w.Frames(engine::SceneManager::kBackgroundLoadFrames);
    EXPECT_FALSE(w.E().Scenes().IsLoaded("Broken"));
    EXPECT_EQ(w.Count("fault", {{"text", "scenes/Broken.json: object 'X': field 'Nope': unknown component type"}}), 1u);
    EXPECT_EQ(w.Count("fault", {{"text", "scene 'Broken' was not loaded"}}), 1u);
    w.E().Scenes().LoadAdditiveAsync("Level");
    w.E().Scenes().LoadSingle(0);
    w.Frames(1);
    w.E().Scenes().LoadAdditiveAsync("Menu");
    w.Frames(engine::SceneManager::kBackgroundLoadFrames + 1);
    EXPECT_FALSE(w.E().Scenes().IsLoaded("Level"));
    EXPECT_EQ(w.Find("LevelThing"), nullptr);
    ASSERT_NE(w.Find("MenuThing"), nullptr);
    EXPECT_EQ(w.E().Scenes().NameOf(w.Find("MenuThing")->Scene()), "Menu");
}

// An engine let go while its loader reads (or has a read dropped) waits for the
// read and ends cleanly; the next engine loads as before.
TEST(BackgroundLoad, AnEngineLetGoWithLoadsInFlightEndsCleanly) {
    const std::vector<std::pair<std::string, std::string>> scenes = {
        {"Launch", R"({"objects": []})"}, {"Level", R"({"objects": [{"name": "LevelThing"}]})"}};
    for (int framesBeforeEnd : {0, 1, engine::SceneManager::kBackgroundLoadFrames - 1}) {
        TestWorld w(scenes);
        w.Start();
        w.E().Scenes().LoadAdditiveAsync("Level");
        w.E().Scenes().LoadAdditiveAsync("Level");
        w.E().Scenes().LoadSingle(0);  // drops both, maybe while one is read
        w.Frames(1);
        w.E().Scenes().LoadAdditiveAsync("Level");
        w.Frames(framesBeforeEnd);
    }
    TestWorld w(scenes);
    w.Start();
    w.E().Scenes().LoadAdditiveAsync("Level");
    w.Frames(engine::SceneManager::kBackgroundLoadFrames);
    EXPECT_NE(w.Find("LevelThing"), nullptr);
}

TEST_F(Scenes, UnloadRemovesOnlyThatScenesObjectsAndEndsTheirRoutines) {
    S().LoadAdditive("Level");
    w.Frames(1);
    w.Find("LevelThing")->GetComponent<Probe>()->After(1.0, "level");
    w.Find("Root")->GetComponent<Probe>()->After(1.0, "root");
    S().UnloadAsync("Level");
    w.Frames(1);
    EXPECT_FALSE(S().IsLoaded("Level"));
    EXPECT_EQ(w.Find("LevelThing"), nullptr);
    w.Seconds(1.5);
    auto& j = Probe::Journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "Done:level"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Done:root"), 1);
}

TEST_F(Scenes, SingleLoadDestroysEverythingAndStartsAgain) {
    S().LoadAdditive("Menu");
    w.Frames(1);
    w.Find("Root")->GetComponent<Probe>()->After(0.5, "before-restart");
    S().LoadSingle(0);
    w.Frames(1);
    EXPECT_EQ(S().LoadedScenes(), std::vector<std::string>{"Launch"});
    EXPECT_EQ(w.Find("MenuThing"), nullptr);
    ASSERT_NE(w.Find("Root"), nullptr);
    w.Seconds(1.0);
    auto& j = Probe::Journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "Done:before-restart"), 0);
    EXPECT_EQ(w.Count("scene_loaded", {{"scene", "Launch"}}), 2u);
    EXPECT_EQ(w.Count("scene_unloaded", {{"scene", "Menu"}}), 1u);
}

TEST_F(Scenes, UnknownScenesAreFaultsNotCrashes) {
    EXPECT_FALSE(S().LoadAdditive("Nowhere"));
    EXPECT_FALSE(S().LoadSingle(7));
    EXPECT_FALSE(S().UnloadAsync("Nowhere"));
    EXPECT_EQ(w.Count("fault"), 3u);
    S().UnloadAsync("Menu");  // known but not loaded: nothing happens
    w.Frames(1);
    EXPECT_EQ(S().LoadedScenes(), std::vector<std::string>{"Launch"});
}

}  // namespace
