// The monkey plays the shipped game from the menu and every invariant holds.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/MonkeyRunner.h"

namespace {

TEST(MonkeyRunner, AShortRandomPlayKeepsEveryInvariant) {
    std::string error;
    auto options = CommandLine::Parse({"--monkey", "150", "--seed", "5"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(RunMonkey(*options), 0);
}

TEST(MonkeyRunner, PlaysOnlyFromTheMenu) {
    for (const char* other : {"--scenario", "--level", "--screenshot"}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse({"--monkey", "10", other, "x", "--at", "1"}, error)) << other;
        EXPECT_NE(error.find("--monkey plays from the menu"), std::string::npos) << error;
    }
}

}  // namespace
