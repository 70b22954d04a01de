/*
 * Writes the facts a replay depends on into a JSON header, and on playback holds them against the
 * running game. The check goes from the shape of the fields to the version and then to the content
 * fingerprint, and stops at the first mismatch with a message. Only a header that passes changes
 * the options, which the session then uses in place of its own.
 */
#include "app/ReplayHeader.h"

#include "app/ContentFingerprint.h"

nlohmann::json MakeReplayHeader(const CommandLine& options, uint64_t seed) {
    return {{"game_version", MIREVA_VERSION},
            {"content", options.contentDir},
            {"content_fingerprint", ContentFingerprint(options.contentDir)},
            {"seed", seed},
            {"level", options.level},
            {"settings", options.settings}};
}

bool ApplyReplayHeader(const nlohmann::json& header, const std::string& file, CommandLine& options, std::string& error) {
    using Json = nlohmann::json;
    // Returns a pointer into the header, so no field is copied, or null with the error set. The
    // member function passed in is the type test.
    auto field = [&](const char* name, bool (Json::*is)() const, const char* what) -> const Json* {
        auto it = header.find(name);
        if (it != header.end() && ((*it).*is)()) return &*it;
        error = file + ":1: the header's \"" + name + "\" is missing or not " + what;
        return nullptr;
    };
    // The chain stops at the first bad field, so the error names that one; past it, all six
    // pointers are set.
    const Json *version, *content, *fingerprint, *seed, *level, *settings;
    if (!(version = field("game_version", &Json::is_string, "a text")) ||
        !(content = field("content", &Json::is_string, "a text")) ||
        !(fingerprint = field("content_fingerprint", &Json::is_string, "a text")) ||
        !(seed = field("seed", &Json::is_number_unsigned, "a whole number >= 0")) ||
        !(level = field("level", &Json::is_string, "a text")) ||
        !(settings = field("settings", &Json::is_array, "a list")))
        return false;
    // Each entry is tested because the conversion to a list of strings at the end throws on
    // anything else.
    for (const Json& setting : *settings) {
        if (setting.is_string()) continue;
        error = file + ":1: the header's \"settings\" holds " + setting.dump() + ", not a KEY=VALUE text";
        return false;
    }
    if (*version != MIREVA_VERSION) {
        error = file + ":1: recorded by Mireva " + version->get<std::string>() + "; this is Mireva " MIREVA_VERSION
                ", and a replay plays only on the version that made it";
        return false;
    }
    std::string here = ContentFingerprint(options.contentDir);
    if (*fingerprint != here) {
        std::string recordedDir = content->get<std::string>();
        error = file + ":1: recorded with other content (" + recordedDir + ", fingerprint " +
                fingerprint->get<std::string>() + ") than " + options.contentDir + " has (fingerprint " +
                (here.empty() ? "none: the folder cannot be read" : here) + ")" +
                (recordedDir != options.contentDir ? "; --content " + recordedDir + " replays it with the recorded folder" : "");
        return false;
    }
    // Assigned after the last check, so a refused replay leaves the seed, level and settings as
    // they were.
    options.seed = seed->get<uint64_t>();
    options.level = level->get<std::string>();
    options.settings = settings->get<std::vector<std::string>>();
    return true;
}
