#pragma once
#include <concepts>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TraceFile.h"

namespace engine {

struct Time;

// The value of a trace field: null, a boolean, a number, a text or a point [x, y, z].
// It refers to the text it is given, so it lives only as long as the Emit call.
class TraceValue {
public:
    TraceValue() = default;
    TraceValue(bool value) : kind_(Kind::Bool), bool_(value) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    TraceValue(I value) {
        if constexpr (std::is_signed_v<I>) kind_ = Kind::Int, int_ = value;
        else kind_ = Kind::Unsigned, unsigned_ = value;
    }
    template <std::floating_point F>
    TraceValue(F value) : kind_(Kind::Real), real_{double(value)} {}
    TraceValue(const char* text) : TraceValue(std::string_view(text)) {}
    TraceValue(const std::string& text) : TraceValue(std::string_view(text)) {}
    TraceValue(std::string_view text) : kind_(Kind::Text), text_(text) {}
    TraceValue(const glm::vec3& point) : kind_(Kind::Point), real_{point.x, point.y, point.z} {}

    nlohmann::json ToJson() const;
    // The value read as a number (0 unless numeric), a text (empty unless one), a truth.
    double Number() const;
    std::string_view Text() const { return kind_ == Kind::Text ? text_ : std::string_view(); }
    bool Truth() const { return kind_ == Kind::Bool && bool_; }

private:
    friend class Trace;  // writes the value
    enum class Kind : uint8_t { Null, Bool, Int, Unsigned, Real, Text, Point };
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    uint64_t unsigned_ = 0;
    double real_[3] = {};
    std::string_view text_;
};

struct TraceField {
    std::string_view key;
    TraceValue value;
};
using TraceFields = std::initializer_list<TraceField>;

// Sees every event as it is emitted, before it is written; a tool that reads
// the run as it goes (the autoplay summary) without keeping the trace.
class TraceObserver {
public:
    virtual ~TraceObserver() = default;
    virtual void OnTrace(std::string_view kind, TraceFields fields) = 0;
};

// The event trace: one JSON object per observable event, each with `t` (game
// seconds), `frame` and `kind`, its keys in alphabetical order. Written as
// JSON Lines to a file when one is set, kept in memory when asked (tests),
// counted by kind for the summary. Writing reuses its buffers: an event
// allocates nothing once the first few have been written.
//
// Wall-clock measurements differ from run to run, so they never enter the
// trace: Timing() writes them, in the same format, to a timings file of their own.
class Trace {
public:
    explicit Trace(const Time& time);
    ~Trace();

    bool OpenFile(const std::string& path);
    bool OpenTimingsFile(const std::string& path);
    // Writes out what is buffered; false when any write to the file failed (a full disk).
    bool Flush();
    void KeepInMemory(bool keep) { keepInMemory_ = keep; }
    // Physics details (rays, trigger contacts, agent destinations) are traced only when asked.
    void SetPhysicsDetail(bool on) { physicsDetail_ = on; }
    bool PhysicsDetail() const { return physicsDetail_; }

    // One observer at most; null removes it.
    void SetObserver(TraceObserver* observer) { observer_ = observer; }
    // Records an event; its fields are added to t/frame/kind.
    void Emit(std::string_view kind, TraceFields fields = {});
    // Records a wall-clock measurement in the timings file (when one is open).
    void Timing(std::string_view kind, TraceFields fields);

    const std::vector<nlohmann::json>& Events() const { return events_; }
    size_t Count(std::string_view kind) const;
    // "312 events: 4 log, 2 scene_loaded, ..." for the end of a headless run.
    std::string Summary() const;

private:
    void KeepEvent(std::string_view kind, TraceFields fields);  // in events_
    // Writes a line whose kind is written already: `,"kind":"..."` (KindText).
    void WriteLine(TraceFile& file, std::string_view kindText, TraceFields fields);
    const TraceField* SortFields(TraceFields fields);  // into sorted_
    char* WriteFields(char* out, std::span<const TraceField> sortedFields, std::string_view kindText);
    void WriteClock();  // frameText_ and timeText_ for the current frame
    char* WriteValue(char* out, const TraceValue& value);
    char* WriteText(char* out, std::string_view text);
    char* WriteEscaped(char* out, std::string_view text);
    // Appends `,"kind":` and the kind as a value to `out`, and room to read a block past them; returns their length.
    size_t AppendKindText(std::string& out, std::string_view kind);

    const Time& time_;
    TraceFile file_, timingsFile_;
    bool keepInMemory_ = false;
    TraceObserver* observer_ = nullptr;
    bool physicsDetail_ = false;
    std::vector<nlohmann::json> events_;
    // Events by kind, sorted by kind. Each kind's name, and then its text as a line holds it
    // (KindText), sit one after another in kindTexts_. Both are reserved, so that the first
    // event of a kind allocates nothing either.
    struct KindCount {
        size_t nameStart, nameLength, textLength;
        size_t count;
    };
    std::string_view KindName(const KindCount& k) const { return {kindTexts_.data() + k.nameStart, k.nameLength}; }
    std::string_view KindText(const KindCount& k) const {
        return {kindTexts_.data() + k.nameStart + k.nameLength, k.textLength};
    }
    std::vector<KindCount>::const_iterator FindKind(std::string_view kind) const;
    std::vector<KindCount> counts_;
    size_t lastKind_ = 0;  // index in counts_ of the last event's kind
    std::string kindTexts_;
    std::string timingKindText_;  // the kind text of the last Timing, and room to read past it
    size_t total_ = 0;
    // `,"frame":` and `,"t":` with their values as written for the current frame.
    uint64_t clockFrame_ = ~uint64_t(0);
    double clockTime_ = -1.0;
    struct ClockText {
        char text[48];  // the key and a number, and room to read a block past them
        size_t length;
        std::string_view View() const { return {text, length}; }
    } frameText_{}, timeText_{};
    // The fields of a line whose keys do not come in order, in key order.
    std::vector<TraceField> sorted_;
    // Texts that need escaping are written by the JSON library's serializer, straight into the line.
    struct LineCursor final : nlohmann::detail::output_adapter_protocol<char> {
        char* at = nullptr;
        void write_character(char c) override { *at++ = c; }
        void write_characters(const char* s, size_t n) override {
            std::memcpy(at, s, n);
            at += n;
        }
    };
    std::shared_ptr<LineCursor> cursor_;
    nlohmann::json scratchText_;
    nlohmann::detail::serializer<nlohmann::json> serializer_;
};

}  // namespace engine
