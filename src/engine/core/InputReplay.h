#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scenario.h"

namespace engine {

class Engine;

// A replay file read back (docs/replay.md): feeds each frame the input it had
// when it was recorded, the scenario's test moves included.
class InputReplay {
public:
    // Reads and checks the whole file; on a fault returns nothing and sets `error`
    // to "<file>:<line>: what" (with the frame, when the line has one).
    static std::optional<InputReplay> Load(const std::string& path, std::string& error);

    // The header line, the format's own fields included.
    const nlohmann::json& Header() const { return header_; }
    uint64_t Frames() const { return frames_; }
    // Call before each Engine::Step.
    void BeforeFrame(Engine& engine);
    // Every recorded frame has been fed.
    bool Finished() const { return frame_ >= frames_; }
    // The test moves the last BeforeFrame made, in order.
    const std::vector<ScenarioStep>& TestMovesThisFrame() const { return moves_; }

private:
    struct Item {
        enum class Kind { Screen, Move, Look, Button, Down, Drag, Up, Aim, MoveTo };
        Kind kind;
        int number = 0;  // a pointer's id, a test move's scenario line
        glm::vec2 vector{0.0f};
        std::string name;
    };
    struct Change {
        uint64_t frame;
        size_t firstItem, items;
    };
    class Reader;
    void Apply(Engine& engine, const Item& item);

    nlohmann::json header_;
    std::vector<Item> items_;
    std::vector<Change> changes_;
    uint64_t frames_ = 0;
    uint64_t frame_ = 0;
    size_t next_ = 0;
    glm::vec2 screen_, move_, look_;
    std::vector<ScenarioStep> moves_;
};

}  // namespace engine
