// The level loader: a level that would bring its own loader back (itself, or
// a scene that loads it again) is loaded once, with a fault, not forever.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

TEST(CargaSandbox, ASceneAlreadyLoadedIsNotLoadedAgain) {
    const char* loaderOf = R"({"objects": [{"name": "Loader", "components": [{"type": "CargaSandbox", "escena": "%s"}]}]})";
    auto scene = [&](const char* level) {
        std::string text = loaderOf;
        return text.replace(text.find("%s"), 2, level);
    };
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        {{"Main", scene("Main")}},
        {{"Main", scene("Level")}, {"Level", scene("Main")}},
    };
    for (const auto& scenes : cases) {
        test::TestWorld w(scenes);
        w.Start();
        w.Frames(30);
        EXPECT_EQ(w.E().Scenes().LoadedScenes().size(), scenes.size());
        EXPECT_EQ(w.Count("fault"), 1u);
    }
}

}  // namespace
