// The monkey plays the shipped game from the menu and every invariant holds.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/MonkeyRunner.h"

namespace {

// From the menu into the building, and in the patrol room, where Mireva catches the player.
TEST(MonkeyRunner, AShortRandomPlayKeepsEveryInvariant) {
    const std::vector<std::string> runs[] = {{"--monkey", "150", "--seed", "5"},
                                             {"--monkey", "150", "--seed", "5", "--level", "Patrol"}};
    for (const auto& args : runs) {
        std::string error;
        auto options = CommandLine::Parse(args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(RunMonkey(*options), 0) << args.size();
    }
}

TEST(MonkeyRunner, PlaysOnItsOwn) {
    for (const char* other : {"--scenario", "--screenshot"}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse({"--monkey", "10", other, "x", "--at", "1"}, error)) << other;
        EXPECT_NE(error.find("--monkey plays on its own"), std::string::npos) << error;
    }
}

}  // namespace
