/*
 * Settings are texts kept by key: Load passes a file's text to Parse, Override replaces single
 * values, and Find and Number read them. Parse empties the map first and Override accepts only
 * keys already in it, so overrides must come after loading. Failures return false and put a
 * message in `error`.
 */
#include "engine/core/Settings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

bool Settings::Load(const std::string& path, const std::string& shownAs, std::string& error) {
    file_ = shownAs;
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), shownAs, error);
}

bool Settings::Parse(std::string_view text, const std::string& shownAs, std::string& error) {
    file_ = shownAs;
    values_.clear();
    // No callback, no exceptions, comments ignored: bad text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
    if (j.is_discarded()) {
        error = shownAs + ": not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        error = shownAs + ": must be an object of \"key\": \"text\" pairs";
        return false;
    }
    for (auto& [key, value] : j.items()) {
        // Override splits at the first '=', so a key containing one could never be overridden.
        if (key.empty() || key.find('=') != std::string::npos) {
            error = shownAs + ": \"" + key + "\": a key is a name without '=' (--set key=value sets it)";
            values_.clear();
            return false;
        }
        if (!value.is_string()) {
            error = shownAs + ": \"" + key + "\": must be a text";
            values_.clear();
            return false;
        }
        values_[key] = value.get<std::string>();
    }
    return true;
}

bool Settings::Override(std::string_view assignment, std::string& error) {
    // Only the first '=' splits: "path=a=b" sets path to "a=b", and "key=" sets an empty text.
    size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        error = "--set " + std::string(assignment) + ": needs the form key=value";
        return false;
    }
    std::string_view key = assignment.substr(0, equals);
    auto it = values_.find(key);
    if (it == values_.end()) {
        error = "--set " + std::string(assignment) + ": no setting \"" + std::string(key) + "\" in " + file_;
        return false;
    }
    it->second = std::string(assignment.substr(equals + 1));
    return true;
}

// The pointer refers into the map: a later Parse invalidates it, and an Override of the key
// changes the text behind it.
const std::string* Settings::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

namespace {

// The shortest text that reads back as `value`: "0.25", "3600".
template <class T>
std::string Shortest(T value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, end);
}

}  // namespace

template <class T>
bool Settings::Number(std::string_view key, T low, T high, T& out, std::string& error) const {
    const std::string* text = Find(key);
    if (!text) return true;
    T value{};
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // Reading stops at the first character that does not fit, so the end test refuses "12px", and
    // "1.5" as an int. NaN fails the range tests.
    if (ec == std::errc() && end == text->data() + text->size() && value >= low && value <= high) {
        out = value;
        return true;
    }
    error = file_ + ": \"" + std::string(key) + "\": \"" + *text + "\" is not a number from " + Shortest(low) + " to " +
            Shortest(high);
    return false;
}

// The template's body is in this source file, so a type used elsewhere needs its line here to
// link.
template bool Settings::Number(std::string_view, int, int, int&, std::string&) const;
template bool Settings::Number(std::string_view, float, float, float&, std::string&) const;
template bool Settings::Number(std::string_view, double, double, double&, std::string&) const;

}  // namespace engine
