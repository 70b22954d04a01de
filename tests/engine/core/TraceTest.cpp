// The trace file: each line is the event as the JSON library writes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

std::string Dump(const nlohmann::json& event) { return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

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
        // Kinds again after a kind sorted before them came, and a kind that needs escaping, twice.
        trace.Emit("second", {{"a", 1}});
        trace.Emit("a \"kind\"\n", {{"a", 2}});
        trace.Emit("first");
        trace.Emit("a \"kind\"\n", {{"a", 3}});
        ASSERT_TRUE(trace.Flush());
        EXPECT_EQ(trace.Summary(), "12 events: 2 a \"kind\"\n, 4 first, 2 last, 4 second");
        for (const nlohmann::json& event : trace.Events()) expected.push_back(Dump(event));
    }
    std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines, expected);
    std::remove(path.c_str());
}

// Each value is written as the library dumps the same value: its own shortest
// form of reals (null when not finite), its escapes and its replacement of broken UTF-8.
TEST(Trace, WritesEveryValueAsTheJsonLibraryDumpsIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const float frameOne = 1.0f / 60.0f;
    const std::string nul("a\0b", 3), longEscaped = std::string(5000, '\\') + "\x1f";
    struct Case {
        engine::TraceValue value;
        nlohmann::json json;
    };
    const Case cases[] = {
        {0.0, 0.0}, {-0.0, -0.0}, {1e-7, 1e-7}, {1e21, 1e21}, {0.1, 0.1}, {1e15 + 0.3, 1e15 + 0.3},
        {-123456.789, -123456.789}, {2.5e-308, 2.5e-308}, {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
        {frameOne, frameOne}, {double(frameOne) * 1234, double(frameOne) * 1234}, {-0.1f, -0.1f},
        {nan, nan}, {inf, inf}, {-inf, -inf},
        {0, 0}, {-1, -1}, {7, 7}, {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()},
        {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
        {uint64_t(0), uint64_t(0)}, {std::numeric_limits<uint64_t>::max(), std::numeric_limits<uint64_t>::max()},
        {true, true}, {false, false}, {engine::TraceValue(), nullptr},
        {glm::vec3(1.5f, -2.0f, 1e-8f), {1.5f, -2.0f, 1e-8f}}, {glm::vec3(0.0f, -0.0f, float(nan)), {0.0f, -0.0f, float(nan)}},
        // Texts of every length around a word, with the byte to escape first, inside and last.
        {"", ""}, {"a", "a"}, {"\x01", "\x01"}, {"a\nb", "a\nb"}, {"ab\"", "ab\""}, {"\\abc", "\\abc"}, {"abcdefg\n", "abcdefg\n"},
        {"Talisman", "Talisman"}, {"abcdefgh\t", "abcdefgh\t"}, {"Mireva_Armature\x7f", "Mireva_Armature\x7f"},
        {"abcdefghijklmno\"p", "abcdefghijklmno\"p"}, {"\x01\x08\x0c\r\x1f", "\x01\x08\x0c\r\x1f"},
        {nul, nul}, {"path/to\\file \"x\"", "path/to\\file \"x\""},
        {"\xc2\xbf" "D\xc3\xb3nde est\xc3\xa1?", "\xc2\xbf" "D\xc3\xb3nde est\xc3\xa1?"}, {"\xf0\x9f\x95\xaf", "\xf0\x9f\x95\xaf"},
        // Broken UTF-8: a stray byte, a sequence cut short inside and at the end, an overlong form, a surrogate.
        {"a\xff" "b", "a\xff" "b"}, {"x\xe2\x82y", "x\xe2\x82y"}, {"end \xc3", "end \xc3"}, {"\xc0\xaf", "\xc0\xaf"},
        {"\xed\xa0\x80", "\xed\xa0\x80"}, {longEscaped, longEscaped},
    };
    const std::string path = testing::TempDir() + "trace_values.jsonl";
    engine::Time time;
    time.frame = 1;
    time.time = frameOne;
    std::vector<std::string> expected;
    {
        engine::Trace trace(time);
        ASSERT_TRUE(trace.OpenFile(path));
        for (const Case& c : cases) {
            trace.Emit("value", {{"v", c.value}});
            expected.push_back(Dump({{"t", time.time}, {"frame", time.frame}, {"kind", "value"}, {"v", c.json}}));
        }
        ASSERT_TRUE(trace.Flush());
    }
    std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "case " << i;
    std::remove(path.c_str());
}

// The keys in the library's order, whatever order the fields come in and
// wherever they fall beside frame, kind and t.
TEST(Trace, SortsTheKeysAsTheJsonLibraryDoes) {
    const std::vector<std::vector<std::string>> keySets = {
        {"name", "tag"}, {"tag", "name"}, {"z", "y", "x", "b", "a"}, {"fr", "frame2", "kind2", "k", "t2", "s"},
        {"A", "_", "a", "ta", "u"}, {"origin", "direction", "distance", "hit"}, {"", "kin", "kinda", "f"},
        {"\x7f", "~", "Z"}, {"d", "c", "b", "a", "h", "g", "f", "e", "l", "j", "i", "m", "n", "o", "p", "q", "r", "zz", "zy"},
    };
    const std::string path = testing::TempDir() + "trace_keys.jsonl";
    engine::Time time;
    time.frame = 12;
    time.time = 0.2;
    std::vector<std::string> expected;
    {
        engine::Trace trace(time);
        ASSERT_TRUE(trace.OpenFile(path));
        for (const std::vector<std::string>& keys : keySets) {
            std::vector<engine::TraceField> fields;
            nlohmann::json event = {{"t", time.time}, {"frame", time.frame}, {"kind", "keys"}};
            for (size_t i = 0; i < keys.size(); ++i) {
                fields.push_back({keys[i], int(i)});
                event[keys[i]] = i;
            }
            // An initializer list of the fields, as Emit takes them.
            switch (fields.size()) {
                case 2: trace.Emit("keys", {fields[0], fields[1]}); break;
                case 3: trace.Emit("keys", {fields[0], fields[1], fields[2]}); break;
                case 4: trace.Emit("keys", {fields[0], fields[1], fields[2], fields[3]}); break;
                case 5: trace.Emit("keys", {fields[0], fields[1], fields[2], fields[3], fields[4]}); break;
                case 6: trace.Emit("keys", {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}); break;
                default:
                    ASSERT_EQ(fields.size(), 19u);
                    trace.Emit("keys", {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6],
                                        fields[7], fields[8], fields[9], fields[10], fields[11], fields[12], fields[13],
                                        fields[14], fields[15], fields[16], fields[17], fields[18]});
            }
            expected.push_back(Dump(event));
        }
        ASSERT_TRUE(trace.Flush());
    }
    EXPECT_EQ(ReadLines(path), expected);
    std::remove(path.c_str());
}

// Flush hands every line written so far to the file while the trace goes on
// (a run's end, a broken invariant), however many buffers they filled; opening
// another file writes out the lines of the one before.
TEST(Trace, FlushWritesEveryLineSoFar) {
    const std::string first = testing::TempDir() + "trace_flush_first.jsonl",
                      second = testing::TempDir() + "trace_flush_second.jsonl";
    const std::string longText(20000, 'x');
    engine::Time time;
    engine::Trace trace(time);
    trace.KeepInMemory(true);
    ASSERT_TRUE(trace.OpenFile(first));
    for (int n = 0; n < 400; ++n) {
        time.frame = uint64_t(n / 100);
        trace.Emit(n % 2 ? "object_created" : "object_removed", {{"name", "Talisman" + std::to_string(n)}, {"tag", "Talisman"}});
        if (n == 250) trace.Emit("log", {{"text", longText}});
    }
    ASSERT_TRUE(trace.Flush());
    std::vector<std::string> expected;
    for (const nlohmann::json& event : trace.Events()) expected.push_back(Dump(event));
    EXPECT_EQ(ReadLines(first), expected);

    trace.Emit("log", {{"text", "last of the first file"}});
    ASSERT_TRUE(trace.OpenFile(second));
    EXPECT_EQ(ReadLines(first).back(), Dump(trace.Events().back()));
    trace.Emit("log", {{"text", "first of the second"}});
    ASSERT_TRUE(trace.Flush());
    EXPECT_EQ(ReadLines(second), std::vector<std::string>{Dump(trace.Events().back())});
    std::remove(first.c_str());
    std::remove(second.c_str());
}

}  // namespace
