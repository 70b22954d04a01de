#pragma once
#include <cstdint>
#include <cstdio>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Scenario.h"

namespace engine {

class Input;

// Writes a run's input into a replay file (docs/replay.md): a header line,
// then one line for every frame whose input differs from the frame before
// (screen size, move axis, look, button presses, pointers, a scenario's test
// moves), then "end N". What it sees is what reaches the frame step, whoever
// wrote it: the window's events, a scenario, a bot.
class InputRecorder {
public:
    InputRecorder() = default;
    // Closes the file; without Finish the end line stays out and the file reads as cut short.
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates the file and writes `header` (with the format's name and version added) as its first line.
    bool Open(const std::string& path, nlohmann::json header, std::string& error);
    // The input of the frame about to be stepped, and the test moves made just before it.
    void Capture(const Input& input, const std::vector<ScenarioStep>& testMoves);
    // Writes "end N"; false when the file could not be written out.
    bool Finish();
    uint64_t Frames() const { return frame_; }

private:
    void Word(std::string_view word);
    void Number(float value);
    void Number(int64_t value);
    void Name(std::string_view name);
    void Pair(std::string_view word, glm::vec2 value);
    void Pointer(std::string_view word, int id, glm::vec2 at);
    // Pairs `value` with the last one written under `word`, writing it when its bits differ.
    void Changed(std::string_view word, glm::vec2 value, glm::vec2& last);

    std::FILE* file_ = nullptr;
    std::string line_;
    uint64_t frame_ = 0;
    uint64_t lastLine_ = 0;  // the frame of the last line written
    bool anyLine_ = false;
    glm::vec2 screen_, move_, look_;
    std::vector<std::pair<int, glm::vec2>> down_;  // pointers down after the last frame, and where
};

}  // namespace engine
