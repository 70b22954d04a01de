#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named button role of the game: content gives it to a Button ("role"),
// Input::PressButton and scenarios press it by name, and on a desktop or a
// game controller these press it too.
struct InputRole {
    std::string name;
    std::vector<std::string> keys{};        // SDL key names: "E", "Escape", "Space"
    std::vector<std::string> padButtons{};  // SDL game controller button names: "a", "x", "start"
    bool capturedClick = false;             // the left mouse button while the pointer is captured
};

// The roles a game registers with its types; the engine has none of its own.
class InputRoles {
public:
    // Adds a role, or replaces the one of the same name.
    void Add(InputRole role);
    const InputRole* Find(std::string_view name) const;
    const std::vector<InputRole>& All() const { return roles_; }
    // The names for a message, quoted, in registration order: "\"a\", \"b\"".
    std::string Names() const;

private:
    std::vector<InputRole> roles_;
};

}  // namespace engine
