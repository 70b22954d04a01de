#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// The deepest nesting of arrays and objects a content file may have.
constexpr int kMaxJsonNesting = 128;

// Parses the text of a content file (comments allowed). On malformed JSON, a
// number beyond double range or nesting deeper than kMaxJsonNesting returns
// nothing and sets `error` to "line N: what".
std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string& error);

// The number as a float, or nothing when `j` is no number or beyond float range.
std::optional<float> AsFloat(const nlohmann::json& j);
// The whole number as an int, or nothing when `j` is no whole number or beyond int range.
std::optional<int> AsInt(const nlohmann::json& j);

// Reads a whole regular file of at most `maxBytes`; nothing and `error` (what
// went wrong, without the path) when it cannot.
std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, std::string& error);

}  // namespace engine
