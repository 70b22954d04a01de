/*
 * Keeps a game's input roles in a flat list searched by exact name.
 */
#include "engine/core/InputRoles.h"

#include <algorithm>

namespace engine {

// A replacement stays at the old role's index, so Names() keeps its order. Adding may move the
// storage, which ends pointers from Find().
void InputRoles::Add(InputRole role) {
    auto it = std::find_if(roles_.begin(), roles_.end(), [&](const InputRole& r) { return r.name == role.name; });
    if (it != roles_.end()) *it = std::move(role);
    else roles_.push_back(std::move(role));
}

const InputRole* InputRoles::Find(std::string_view name) const {
    auto it = std::find_if(roles_.begin(), roles_.end(), [&](const InputRole& r) { return r.name == name; });
    return it == roles_.end() ? nullptr : &*it;
}

std::string InputRoles::Names() const {
    std::string names;
    for (const InputRole& role : roles_) names += (names.empty() ? "\"" : ", \"") + role.name + "\"";
    return names;
}

}  // namespace engine
