/*
 * Loads a recorded run and feeds it back into the engine's Input, one frame per call. Load has the
 * Reader check the whole text and fill two flat lists: the changes, in ascending frame order, and
 * the items they point into. BeforeFrame then walks the changes with a single cursor, applies the
 * items due in the current frame and hands over the screen size, move axis and look it holds. It
 * must be called exactly once before each frame is stepped, because it counts frames by its own
 * calls.
 */
#include "engine/core/InputReplay.h"

#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/InputTape.h"
#include "engine/core/JsonText.h"

namespace engine {

namespace {

// An hour of the busiest input (a line every frame) takes a few megabytes.
constexpr size_t kMaxReplayBytes = size_t(64) << 20;
// The longest run the command line allows: a day of frames at 60 a second.
constexpr int64_t kMaxFrames = int64_t(86400) * 60;

// A word of the file as a message shows it: 'word'.
std::string Quoted(std::string_view word) {
    std::string text(1, '\'');
    text += word;
    text += '\'';
    return text;
}

// The value of one hex digit in either case, or -1 for another character, which Name uses to
// refuse a bad escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Reads the file line by line, word by word; the first fault ends it with its place.
class InputReplay::Reader {
public:
    Reader(const std::string& path, std::string& error) : path_(path), error_(error) {}

    // Takes the header first, then frame lines, then the end line, after which not even an empty
    // line may follow. A newline closing the last line starts no new one, as start then equals the
    // text's size.
    bool Read(const std::string& text, InputReplay& out) {
        size_t start = 0;
        bool ended = false;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // A last line without a newline is read as well; start then passes the size and the
            // loop ends.
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + start, end - start);
            // Lets a file with CR LF line ends read the same.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            start = end + 1;
            ++number_;
            // Cleared for each line, so that a fault names a frame only once Change has worked it
            // out.
            frame_.reset();
            if (ended) return Fail("a line after the " + Quoted(tape::kEnd) + " line");
            if (number_ == 1) {
                if (!Header(line, out)) return false;
                continue;
            }
            line_ = line;
            at_ = 0;
            std::string_view first;
            if (!Next(first)) return Fail("an empty line");
            if (first == tape::kEnd) {
                if (!End(out)) return false;
                ended = true;
            } else if (!Change(first, out)) {
                return false;
            }
        }
        if (number_ == 0) return Fail("an empty file: no header line");
        if (!ended) return Fail("the file stops without its " + Quoted(tape::kEnd) + " line: cut short");
        return true;
    }

private:
    bool Fail(const std::string& what) {
        error_ = path_ + ":" + std::to_string(std::max(number_, 1)) +
                 (frame_ ? " (frame " + std::to_string(*frame_) + ")" : "") + ": " + what;
        return false;
    }

    bool Header(std::string_view line, InputReplay& out) {
        std::string what;
        auto header = ParseJsonText(std::string(line), what);
        if (!header || !header->is_object()) return Fail("the header is not a JSON object" + (header ? "" : ": " + what));
        auto format = header->find("format");
        auto version = header->find("format_version");
        if (format == header->end() || *format != tape::kFormat) return Fail("not a replay file (no \"format\": \"mireva-replay\")");
        // The version must match exactly; older and newer formats are both refused.
        if (version == header->end() || *version != tape::kFormatVersion)
            return Fail("a replay of format version " + (version == header->end() ? "?" : version->dump()) +
                        "; this game reads version " + std::to_string(tape::kFormatVersion));
        out.header_ = std::move(*header);
        return true;
    }

    bool End(InputReplay& out) {
        int64_t frames;
        // The run must reach past its last change: with the last line at frame 41, the count must
        // be at least 42.
        int64_t least = out.changes_.empty() ? 0 : int64_t(out.changes_.back().frame) + 1;
        if (!Int(frames, least, kMaxFrames, "a number of frames from " + std::to_string(least) +
                                                " (past the last line's frame) to " + std::to_string(kMaxFrames)))
            return false;
        std::string_view extra;
        if (Next(extra)) return Fail(Quoted(extra) + " after the number of frames");
        out.frames_ = uint64_t(frames);
        return true;
    }

    bool Change(std::string_view gapWord, InputReplay& out) {
        int64_t gap;
        bool first = out.changes_.empty();
        int64_t last = first ? 0 : int64_t(out.changes_.back().frame);
        // The first line may fall on frame 0, but later gaps are at least 1, so frames strictly
        // increase. BeforeFrame relies on this, as it takes no more than one change per frame.
        if (!ToInt(gapWord, gap) || gap < (first ? 0 : 1) || last + gap >= kMaxFrames)
            return Fail("a line starts with the frames since the line before (" + std::string(first ? "0" : "1") +
                        " or more, within a day of frames), not " + Quoted(gapWord));
        frame_ = uint64_t(last + gap);
        // Remembers where this line's items begin in the shared list; their count is filled in
        // once the line is read.
        InputReplay::Change change{*frame_, out.items_.size(), 0};
        std::string_view word;
        while (Next(word)) {
            Item item;
            if (!ItemOf(word, item)) return false;
            out.items_.push_back(std::move(item));
        }
        change.items = out.items_.size() - change.firstItem;
        if (change.items == 0) return Fail("a frame line without input");
        out.changes_.push_back(change);
        return true;
    }

    bool ItemOf(std::string_view word, Item& item) {
        using Kind = Item::Kind;
        int64_t n = 0;
        // These helpers stop at the first word that fails, so the message left in error_ is about
        // that word.
        auto pair = [&](Kind kind) {
            item.kind = kind;
            return Float(item.vector.x) && Float(item.vector.y);
        };
        auto pointer = [&](Kind kind, bool at) {
            item.kind = kind;
            // The bounds make the narrowing to int below lossless.
            if (!Int(n, INT32_MIN, INT32_MAX, "a pointer id")) return false;
            item.number = int(n);
            return !at || (Float(item.vector.x) && Float(item.vector.y));
        };
        auto testMove = [&](Kind kind) {
            item.kind = kind;
            if (!Int(n, 0, INT32_MAX, "a scenario line number")) return false;
            item.number = int(n);
            return Name(item.name);
        };
        if (word == tape::kScreen) return pair(Kind::Screen);
        if (word == tape::kMove) return pair(Kind::Move);
        if (word == tape::kLook) return pair(Kind::Look);
        if (word == tape::kDown) return pointer(Kind::Down, true);
        if (word == tape::kDrag) return pointer(Kind::Drag, true);
        if (word == tape::kUp) return pointer(Kind::Up, false);
        if (word == tape::kAim) return testMove(Kind::Aim);
        if (word == tape::kMoveTo) return testMove(Kind::MoveTo);
        if (word == tape::kButton) {
            item.kind = Kind::Button;
            return Name(item.name);
        }
        return Fail("unknown input " + Quoted(word));
    }

    // Skips runs of spaces, so spaces at the end of a line yield no empty word. The word is a view
    // into the text Read was given, not a copy.
    bool Next(std::string_view& word) {
        while (at_ < line_.size() && line_[at_] == ' ') ++at_;
        if (at_ >= line_.size()) return false;
        size_t end = line_.find(' ', at_);
        if (end == std::string_view::npos) end = line_.size();
        word = line_.substr(at_, end - at_);
        at_ = end;
        return true;
    }

    static bool ToInt(std::string_view word, int64_t& out) {
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
        // The number must use up the whole word: "12x" parses as 12 but stops before the x, and is
        // refused.
        return ec == std::errc() && end == word.data() + word.size();
    }

    bool Int(int64_t& out, int64_t least, int64_t most, const std::string& what) {
        std::string_view word;
        if (!Next(word)) return Fail("the line stops where " + what + " should be");
        if (!ToInt(word, out) || out < least || out > most) return Fail(Quoted(word) + " is not " + what);
        return true;
    }

    bool Float(float& out) {
        std::string_view word;
        if (!Next(word)) return Fail("the line stops where a number should be");
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
        // from_chars also accepts words such as "inf" and "nan", so finiteness is checked
        // separately.
        if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(out))
            return Fail(Quoted(word) + " is not a finite number");
        return true;
    }

    bool Name(std::string& out) {
        std::string_view word;
        if (!Next(word)) return Fail("the line stops where a name should be");
        // Leaves `out` empty, as ItemOf passes in the name of a fresh item.
        if (word == "%") return true;  // the empty name
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] != '%') {
                out += word[i];
                continue;
            }
            // Both digits must lie within the word: for "%2" i + 2 is 2, not below the size 2, so
            // it is refused without reading past the end.
            int high = i + 2 < word.size() ? HexDigit(word[i + 1]) : -1;
            int low = high >= 0 ? HexDigit(word[i + 2]) : -1;
            if (low < 0) return Fail("the name " + Quoted(word) + " has a '%' without two hex digits after it");
            // For "%20" this is 2 * 16 + 0 = 32, a space. The loop's own step passes the '%' and
            // the line below its two digits.
            out += char(high * 16 + low);
            i += 2;
        }
        return true;
    }

    const std::string& path_;
    std::string& error_;
    int number_ = 0;  // the line being read, from 1
    std::optional<uint64_t> frame_;
    std::string_view line_;
    size_t at_ = 0;
};

std::optional<InputReplay> InputReplay::Load(const std::string& path, std::string& error) {
    std::string what;
    auto text = ReadTextFile(path, kMaxReplayBytes, what);
    if (!text) {
        error = path + ": cannot read the replay: " + what;
        return std::nullopt;
    }
    InputReplay replay;
    // Must be the same starting state as in InputRecorder::Open, which leaves out values equal to
    // these defaults.
    Input blank;
    replay.screen_ = blank.ScreenSize();
    replay.move_ = blank.MoveAxis();
    replay.look_ = blank.Look();
    // On a fault the half-filled replay is dropped, and error already holds the place and cause.
    if (!Reader(path, error).Read(*text, replay)) return std::nullopt;
    return replay;
}

void InputReplay::BeforeFrame(Engine& engine) {
    Input& input = engine.GetInput();
    // The list of test moves covers the current frame only.
    moves_.clear();
    // A frame without a change of its own applies no items and goes on with the values held from
    // before.
    if (next_ < changes_.size() && changes_[next_].frame == frame_) {
        const Change& change = changes_[next_++];
        for (size_t i = change.firstItem; i < change.firstItem + change.items; ++i) Apply(engine, items_[i]);
    }
    input.SetScreenSize(screen_);
    input.SetMoveAxis(move_);
    // Added anew in each frame, because Input::EndFrame zeroes the look. A look of 5 written at
    // frame 10 and 0 at frame 12 thus turns frames 10 and 11 by 5 each.
    input.AddLook(look_);
    ++frame_;
}

void InputReplay::Apply(Engine& engine, const Item& item) {
    using Kind = Item::Kind;
    Input& input = engine.GetInput();
    switch (item.kind) {
        // Screen, move and look are only stored here; BeforeFrame passes them to Input after all
        // the items of the frame.
        case Kind::Screen: screen_ = item.vector; break;
        case Kind::Move: move_ = item.vector; break;
        case Kind::Look: look_ = item.vector; break;
        case Kind::Button: input.PressButton(item.name); break;
        case Kind::Down: input.PointerDown(item.number, item.vector); break;
        // Takes effect only while the pointer is down, so the items must be applied in the order
        // of the file: press, drag, release.
        case Kind::Drag: input.PointerMove(item.number, item.vector); break;
        case Kind::Up: input.PointerUp(item.number); break;
        case Kind::Aim:
        case Kind::MoveTo: {
            // Rebuilds the scenario step from its name and line number, carries it out at once and
            // keeps it in moves_ until the next frame.
            ScenarioStep step;
            step.kind = item.kind == Kind::Aim ? ScenarioStep::Kind::Aim : ScenarioStep::Kind::MoveTo;
            step.name = item.name;
            step.line = item.number;
            ApplyTestMove(engine, step);
            moves_.push_back(std::move(step));
            break;
        }
    }
}

}  // namespace engine
