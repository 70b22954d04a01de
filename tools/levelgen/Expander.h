#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace levelgen {

// A fault in a level description: where it stands ("objects[3].items[0] (wall)")
// and what is wrong.
struct DescriptionError : std::runtime_error {
    DescriptionError(const std::string& place, const std::string& what)
        : std::runtime_error(place + ": " + what) {}
};

// What one description expands into: the scene's objects and any templates.
struct Expansion {
    nlohmann::json scene;                           // {"objects": [...]}
    std::map<std::string, nlohmann::json> templates;  // name -> {"objects": [root]}
};

// Expands a level description (docs/level.md) into scene objects of the
// engine's own component types. Throws DescriptionError naming the place.
Expansion Expand(const nlohmann::json& description);

}  // namespace levelgen
