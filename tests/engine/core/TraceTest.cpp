// The trace file: each line is the event as the JSON library writes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace {

TEST(Trace, EachLineIsTheEventAsTheJsonLibraryWritesIt) {
    const std::string path = testing::TempDir() + "trace_lines.jsonl";
    engine::Time time;
    std::vector<std::string> expected;
    {
        engine::Trace trace(time);
        ASSERT_TRUE(trace.OpenFile(path));
        trace.KeepInMemory(true);
        const char* texts[] = {"plain text/with slash", "a \"quote\"", "a \\ back",
                               "line\nbreak\ttab\x01", "ni\xc3\xb1o", "broken \xff byte"};
        // Frames whose times differ, two events in one of them, keys before, between and after t and frame.
        for (int frame = 0; frame < 3; ++frame) {
            time.frame = uint64_t(frame);
            time.time = frame * (1.0 / 60.0);
            trace.Emit("first", {{"text", texts[frame]}, {"a", frame}, {"g", -0.1f}});
            trace.Emit("second", {{"z", texts[frame + 3]}, {"point", glm::vec3(1.5f, -2.0f, 1e-8f)},
                                  {"none", engine::TraceValue()}, {"yes", true}, {"u", uint64_t(7)}});
        }
        trace.Emit("last", {{"empty", ""}});
        trace.Emit("last", {{"kinds", 2}, {"frames", 1}});  // keys beside kind and frame
        ASSERT_TRUE(trace.Flush());
        EXPECT_EQ(trace.Summary(), "8 events: 3 first, 2 last, 3 second");
        for (const nlohmann::json& event : trace.Events())
            expected.push_back(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines, expected);
    std::remove(path.c_str());
}

}  // namespace
