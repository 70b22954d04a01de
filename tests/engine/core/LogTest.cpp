// Log markers: always in the trace; on stderr or in a file only when asked,
// so a player's console stays quiet. Content faults always reach stderr.
#include <gtest/gtest.h>

#include <fstream>

#include "support/TestWorld.h"

namespace {

TEST(Log, MarkersGoToTheTraceAndOnlyToTheLogAskedFor) {
    test::TestWorld w({{"Main", std::string(R"({"objects": []})")}});
    engine::Engine& e = w.E();
    testing::internal::CaptureStderr();
    e.Log("bla");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no log by default";

    e.LogToStderr();
    testing::internal::CaptureStderr();
    e.Log("salp");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "salp\n");

    const std::string path = (w.Dir() / "run.log").string();
    ASSERT_TRUE(e.LogToFile(path));
    testing::internal::CaptureStderr();
    e.Log("animacion");
    e.Fault("a fault");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "content fault: a fault\n");
    EXPECT_FALSE(e.LogToFile((w.Dir() / "no" / "such" / "folder.log").string()));
    e.Log("ras");
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "animacion\nras\n")
        << "a file that cannot be opened leaves the log where it was";
    EXPECT_EQ(w.Count("log"), 4u);
}

}  // namespace
