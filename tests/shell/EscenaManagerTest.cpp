// The scene manager: a menu scene that would bring the manager back (and with
// it the menu again) is loaded once, with a fault, not forever.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

TEST(EscenaManager, ASceneAlreadyLoadedIsNotLoadedAgain) {
    const char* manager = R"({"objects": [{"name": "EscenaManager", "components": [{"type": "EscenaManager"}]}]})";
    test::TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Launch", manager}, {"Intro", manager}});
    w.Start();
    w.Frames(30);
    EXPECT_EQ(w.E().Scenes().LoadedScenes(), (std::vector<std::string>{"Launch", "Intro"}));
    EXPECT_EQ(w.Count("fault"), 1u);
}

}  // namespace
