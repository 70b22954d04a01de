// Settings: a file of named texts, overridden key by key from the command
// line; every error names the file and the key.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"

namespace {

TEST(Settings, ReadsTextsAndOverridesKnownKeys) {
    engine::Settings s;
    std::string error;
    ASSERT_TRUE(s.Parse(R"(// the PC version
        {"pcUrl": "https://a.example/pc", "other": ""})", "c/settings.json", error)) << error;
    EXPECT_EQ(*s.Find("pcUrl"), "https://a.example/pc");
    EXPECT_EQ(s.Find("missing"), nullptr);
    ASSERT_TRUE(s.Override("pcUrl=https://b.example/x=y", error)) << error;
    EXPECT_EQ(*s.Find("pcUrl"), "https://b.example/x=y") << "the first '=' splits";
}

TEST(Settings, ErrorsNameTheFileAndTheKey) {
    const std::pair<const char*, const char*> files[] = {
        {"{", "c/settings.json: not valid JSON"},
        {"[1]", R"(c/settings.json: must be an object of "key": "text" pairs)"},
        {R"({"pcUrl": 3})", R"(c/settings.json: "pcUrl": must be a text)"},
    };
    for (const auto& [text, message] : files) {
        engine::Settings s;
        std::string error;
        EXPECT_FALSE(s.Parse(text, "c/settings.json", error)) << text;
        EXPECT_EQ(error, message);
    }
    engine::Settings s;
    std::string error;
    ASSERT_TRUE(s.Parse(R"({"pcUrl": "https://a.example"})", "c/settings.json", error));
    EXPECT_FALSE(s.Override("pcUrl", error));
    EXPECT_NE(error.find("key=value"), std::string::npos) << error;
    EXPECT_FALSE(s.Override("pcurl=https://b.example", error));
    EXPECT_EQ(error, R"(--set pcurl=https://b.example: no setting "pcurl" in c/settings.json)");
    EXPECT_EQ(*s.Find("pcUrl"), "https://a.example");
}

TEST(Settings, AMissingFileIsNoSettings) {
    engine::Settings s;
    std::string error;
    EXPECT_TRUE(s.Load("/nonexistent/settings.json", "x", error));
    EXPECT_EQ(s.Find("pcUrl"), nullptr);
}

}  // namespace
