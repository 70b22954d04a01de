/*
 * Turns each frame's input into at most one line of text, holding only what differs from the last
 * state written. Open writes the header and sets the starting state, Capture then runs once per
 * frame and Finish closes the file with the frame count. The helpers append words to line_, each
 * with a space before it, and Capture writes the frame gap in front of them.
 */
#include "engine/core/InputRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/Input.h"
#include "engine/core/InputTape.h"

namespace engine {

namespace {

// Compares bits, not values, so 0 and -0 count as different and a NaN equals itself.
bool SameBits(glm::vec2 a, glm::vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Names travel as one word: bytes outside printable ASCII, spaces and '%' as %XX.
bool Plain(unsigned char c) { return c > ' ' && c < 0x7f && c != '%'; }

}  // namespace

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

bool InputRecorder::Open(const std::string& path, nlohmann::json header, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the replay file " + path;
        return false;
    }
    header["format"] = tape::kFormat;
    header["format_version"] = tape::kFormatVersion;
    std::string text = header.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    // The replay starts from the same defaults of a blank Input, so values still at their default
    // need no words in the first line.
    Input blank;
    screen_ = blank.ScreenSize();
    move_ = blank.MoveAxis();
    look_ = blank.Look();
    return true;
}

void InputRecorder::Capture(const Input& input, const std::vector<ScenarioStep>& testMoves) {
    line_.clear();
    Changed(tape::kScreen, input.ScreenSize(), screen_);
    Changed(tape::kMove, input.MoveAxis(), move_);
    Changed(tape::kLook, input.Look(), look_);
    for (const std::string& button : input.PressedButtons()) {
        Word(tape::kButton);
        Name(button);
    }
    for (const engine::Pointer& p : input.Pointers()) {
        auto last = std::find_if(down_.begin(), down_.end(), [&](const auto& d) { return d.first == p.id; });
        if (p.pressedThisFrame) Pointer(tape::kDown, p.id, p.pressPosition);
        // A pointer that was neither pressed now nor down last frame gets NaN here, whose bits
        // match no finite position, so its place is written.
        glm::vec2 from = p.pressedThisFrame ? p.pressPosition : last != down_.end() ? last->second : glm::vec2(NAN);
        if (!SameBits(p.position, from)) Pointer(tape::kDrag, p.id, p.position);
        // The release goes after the drag, since on replay PointerMove ignores a pointer that is
        // no longer down.
        if (p.releasedThisFrame) {
            Word(tape::kUp);
            Number(int64_t(p.id));
        }
    }
    // Rebuilt only now, because the loop above compares against the positions of the frame before.
    down_.clear();
    for (const engine::Pointer& p : input.Pointers())
        if (p.down) down_.emplace_back(p.id, p.position);
    for (const ScenarioStep& move : testMoves) {
        Word(move.kind == ScenarioStep::Kind::Aim ? tape::kAim : tape::kMoveTo);
        Number(int64_t(move.line));
        Name(move.name);
    }
    if (!line_.empty()) {
        // The first line carries its frame number, later ones the distance: lines at frames 3 and
        // 10 start with 3 and 7.
        std::string gap = std::to_string(anyLine_ ? frame_ - lastLine_ : frame_);
        std::fwrite(gap.data(), 1, gap.size(), file_);
        line_ += '\n';
        std::fwrite(line_.data(), 1, line_.size(), file_);
        lastLine_ = frame_;
        anyLine_ = true;
    }
    ++frame_;
}

bool InputRecorder::Finish() {
    std::string end = std::string(tape::kEnd) + " " + std::to_string(frame_) + "\n";
    std::fwrite(end.data(), 1, end.size(), file_);
    bool ok = std::ferror(file_) == 0;
    // fclose flushes what is still buffered and can fail too. It stands left of && so that the
    // file is closed even after an earlier error.
    ok = std::fclose(file_) == 0 && ok;
    // Keeps the destructor from closing the file a second time.
    file_ = nullptr;
    return ok;
}

void InputRecorder::Word(std::string_view word) {
    line_ += ' ';
    line_ += word;
}

void InputRecorder::Number(float value) {
    char text[32];
    // Without a precision, to_chars gives the shortest text that reads back as the very same
    // float.
    auto result = std::to_chars(text, text + sizeof text, value);
    line_ += ' ';
    line_.append(text, result.ptr);
}

void InputRecorder::Number(int64_t value) {
    char text[24];
    auto result = std::to_chars(text, text + sizeof text, value);
    line_ += ' ';
    line_.append(text, result.ptr);
}

void InputRecorder::Name(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    line_ += ' ';
    // A lone '%' stands for the empty name, which would otherwise vanish between two spaces.
    if (name.empty()) line_ += '%';
    for (unsigned char c : name) {
        if (Plain(c)) {
            line_ += char(c);
        } else {
            line_ += '%';
            // High four bits first: a space, 0x20, becomes %20.
            line_ += kHex[c >> 4];
            line_ += kHex[c & 15];
        }
    }
}

void InputRecorder::Pair(std::string_view word, glm::vec2 value) {
    Word(word);
    Number(value.x);
    Number(value.y);
}

void InputRecorder::Pointer(std::string_view word, int id, glm::vec2 at) {
    Word(word);
    Number(int64_t(id));
    Number(at.x);
    Number(at.y);
}

void InputRecorder::Changed(std::string_view word, glm::vec2 value, glm::vec2& last) {
    if (SameBits(value, last)) return;
    Pair(word, value);
    last = value;
}

}  // namespace engine
