// The same seed and scenario give the same run: the Patrol level's scenario
// (a chase, a catch and a fresh Mireva from her template) played twice,
// headless, with the physics details traced, writes the same trace byte for
// byte. Wall-clock figures go to the timings file instead.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Session.h"
#include "engine/core/Engine.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays the scenario to its end and returns the trace file's bytes.
std::string PlayPatrolScenario(const std::string& name) {
    const std::string trace = testing::TempDir() + name + ".jsonl", timings = testing::TempDir() + name + ".ms.jsonl";
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--seed", "11", "--level", "Patrol", "--trace-physics",
                                       "--scenario", MIREVA_DEFAULT_CONTENT_DIR "/scenarios/patrol.scenario",
                                       "--trace", trace, "--timings", timings},
                                      error);
    EXPECT_TRUE(options) << error;
    {
        Session session(*options);
        EXPECT_TRUE(session.Ok());
        while (!session.Finished()) session.Frame();
        EXPECT_EQ(session.GetEngine().GetTrace().Count("kill"), 1u);
    }
    EXPECT_NE(ReadFile(timings).find(R"("kind":"navmesh_built","ms":)"), std::string::npos);
    return ReadFile(trace);
}

TEST(Determinism, TheSameSeedAndScenarioGiveTheSameTraceByteForByte) {
    std::string first = PlayPatrolScenario("determinism-1");
    std::string second = PlayPatrolScenario("determinism-2");
    EXPECT_NE(first.find(R"("kind":"navmesh_built","polygons":)"), std::string::npos) << "no wall clock in the trace";
    EXPECT_NE(first.find(R"("kind":"raycast")"), std::string::npos);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}

}  // namespace
