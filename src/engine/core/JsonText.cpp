/*
 * Turns content text into JSON values and checked numbers, reporting faults as text instead of
 * throwing to the caller. ParseJsonText relies on the parser for the fault and on the helpers
 * above it to turn a byte offset into a line number. AsFloat and AsInt then narrow single parsed
 * values, refusing what does not fit.
 */
#include "engine/core/JsonText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace engine {

namespace {

int LineOf(const std::string& text, size_t byte) {
    return 1 + int(std::count(text.begin(), text.begin() + std::min(byte, text.size()), '\n'));
}

struct TooDeep {};

// Where the nesting first passes kMaxJsonNesting, skipping strings and comments.
size_t DeepestStart(const std::string& text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            // npos is the largest size_t, so min() turns a comment that never ends into the end of
            // the text, which stops the loop.
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = std::min(text.find("*/", i + 2), text.size());
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string& error) {
    // The callback sees every value's depth as the parser meets it; stopping
    // there keeps every later walk of the value (including dump()) shallow.
    auto watchDepth = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (depth > kMaxJsonNesting &&
            (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start))
            throw TooDeep{};
        return true;
    };
    // parse_error derives from nlohmann's exception, so its handler must come before the general
    // one. TooDeep is unrelated to both.
    try {
        return nlohmann::json::parse(text, watchDepth, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        error = "line " + std::to_string(LineOf(text, e.byte)) + ": " + e.what();
    } catch (const TooDeep&) {
        error = "line " + std::to_string(LineOf(text, DeepestStart(text))) + ": nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    } catch (const nlohmann::json::exception& e) {
        // A number beyond double range: the message quotes it, which finds its line.
        std::string what = e.what();
        size_t quote = what.find('\'');
        size_t end = quote == std::string::npos ? quote : what.find('\'', quote + 1);
        // For a message quoting '1e999', the text is searched for 1e999. Without a quoted part or
        // a match, the message goes out with no line.
        size_t at = end == std::string::npos ? end : text.find(what.substr(quote + 1, end - quote - 1));
        error = (at == std::string::npos ? "" : "line " + std::to_string(LineOf(text, at)) + ": ") + what;
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    // Written as a negated <= so that NaN is refused too. The check comes before the cast because
    // converting a double beyond float range is undefined.
    if (!(std::abs(d) <= double(std::numeric_limits<float>::max()))) return std::nullopt;
    return float(d);
}

std::optional<int> AsInt(const nlohmann::json& j) {
    constexpr int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Unsigned values are compared as uint64_t first: 18446744073709551615 read as int64_t would
    // become -1 and pass the range check. A number written 1.0 is a float to the parser and is
    // refused.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > uint64_t(kMax)) return std::nullopt;
    } else if (!j.is_number_integer() || j.get<int64_t>() < kMin || j.get<int64_t>() > kMax) {
        return std::nullopt;
    }
    return j.get<int>();
}

std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "cannot open the file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) {
        error = ec ? "cannot open the file" : "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(size_t(size), '\0');
    // A read shorter than the measured size sets the stream's fail state, so a file that shrank
    // meanwhile is an error, not a padded text. An empty file gives an empty string.
    if (!in || !in.read(text.data(), std::streamsize(text.size()))) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
