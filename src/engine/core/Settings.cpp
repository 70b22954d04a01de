#include "engine/core/Settings.h"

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

const std::string* Settings::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine
