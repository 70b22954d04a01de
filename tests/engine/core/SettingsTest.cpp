// Settings: a file of named texts, overridden key by key from the command
// line; every error names the file and the key. And the web-address service
// that reads one of them: only http and https, traced, opened by the platform.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "support/TestWorld.h"

namespace {

// Feeds settings from inline JSON, overrides and a missing path, then checks the stored texts and
// the error strings. A failure is a false return with its message in the error argument, and a
// refused override leaves the stored value alone. The last test gives a world's engine an opener
// that only records, and tells accepted addresses from refused ones by counting trace events.
TEST(Settings, ReadsTextsAndOverridesKnownKeys) {
    engine::Settings s;
    std::string error;
    // The text opens with a line comment, which the parser has to accept. The path is only the
    // name used in messages; nothing is read from it here.
    ASSERT_TRUE(s.Parse(R"(// the PC version
        {"pcUrl": "https://a.example/pc", "other": ""})", "c/settings.json", error)) << error;
    EXPECT_EQ(*s.Find("pcUrl"), "https://a.example/pc");
    EXPECT_EQ(s.Find("missing"), nullptr);
    ASSERT_TRUE(s.Override("pcUrl=https://b.example/x=y", error)) << error;
    EXPECT_EQ(*s.Find("pcUrl"), "https://b.example/x=y") << "the first '=' splits";
}

TEST(Settings, ErrorsNameTheFileAndTheKey) {
    // Messages are compared whole, so a change of wording in the parser must be made here too.
    const std::pair<const char*, const char*> files[] = {
        {"{", "c/settings.json: not valid JSON"},
        {"[1]", R"(c/settings.json: must be an object of "key": "text" pairs)"},
        {R"({"pcUrl": 3})", R"(c/settings.json: "pcUrl": must be a text)"},
        // A key --set could not name.
        {R"({"a=b": "x"})", R"(c/settings.json: "a=b": a key is a name without '=' (--set key=value sets it))"},
        {R"({"": "x"})", R"(c/settings.json: "": a key is a name without '=' (--set key=value sets it))"},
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
    // Keys are case-sensitive, and an override can't add a key: "pcurl" is refused rather than
    // stored beside "pcUrl".
    EXPECT_FALSE(s.Override("pcurl=https://b.example", error));
    EXPECT_EQ(error, R"(--set pcurl=https://b.example: no setting "pcurl" in c/settings.json)");
    EXPECT_EQ(*s.Find("pcUrl"), "https://a.example");
}

TEST(Settings, AMissingFileIsNoSettings) {
    engine::Settings s;
    std::string error;
    // A missing file counts as success with nothing set, unlike a file that is there but can't be
    // parsed.
    EXPECT_TRUE(s.Load("/nonexistent/settings.json", "x", error));
    EXPECT_EQ(s.Find("pcUrl"), nullptr);
}

// Takes the platform's place so that no browser opens. It reports success each time, so any fault
// counted below comes from the engine's refusal of the address.
class RecordingOpener : public engine::UrlOpener {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& address, std::string&) override {
        opened.push_back(address);
        return true;
    }
};

TEST(OpenUrl, OnlyWebAddressesAreTracedAndOpened) {
    test::TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Launch", R"({"objects": []})"}});
    w.Start();
    RecordingOpener opener;
    w.E().SetUrlOpener(&opener);
    // The refused ones include a scheme with nothing after it, a space inside, and an upper-case
    // scheme, as the match is case-sensitive.
    const std::pair<const char*, bool> cases[] = {
        {"https://mireva.example.org/pc", true}, {"http://a.example", true},  {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},          {"https://", false},          {"https://a b", false},
        {"HTTPS://a.example", false},            {"", false},                  {"ftp://a.example", false},
    };
    for (const auto& [address, accepted] : cases) {
        // Faults add up over the loop, so each case is measured against the count just before it.
        size_t faults = w.Count("fault");
        w.E().OpenUrl(address);
        EXPECT_EQ(w.Count("url_open", {{"address", address}}), accepted ? 1u : 0u) << address;
        EXPECT_EQ(w.Count("fault"), faults + (accepted ? 0u : 1u)) << address;
    }
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://mireva.example.org/pc", "http://a.example"}));
    // Without an opener the address is still checked and traced, which lets runs without a display
    // be tested through the trace.
    w.E().SetUrlOpener(nullptr);
    w.E().OpenUrl("https://a.example/headless");
    EXPECT_EQ(w.Count("url_open", {{"address", "https://a.example/headless"}}), 1u) << "traced without an opener";
}

}  // namespace
