#include "engine/core/Trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

double TraceValue::Number() const {
    switch (kind_) {
        case Kind::Int: return double(int_);
        case Kind::Unsigned: return double(unsigned_);
        case Kind::Real: return real_[0];
        default: return 0.0;
    }
}

nlohmann::json TraceValue::ToJson() const {
    switch (kind_) {
        case Kind::Null: return nullptr;
        case Kind::Bool: return bool_;
        case Kind::Int: return int_;
        case Kind::Unsigned: return unsigned_;
        case Kind::Real: return real_[0];
        case Kind::Text: return text_;
        case Kind::Point: return {real_[0], real_[1], real_[2]};
    }
    return nullptr;
}

namespace {

// More kinds than the game writes; the lists grow past it if needed.
constexpr size_t kReservedKinds = 128;
// More fields than an event has; the list grows past it if needed.
constexpr size_t kReservedFields = 16;
// The most bytes the JSON library writes for a number (a real takes at most 25, an integer 20).
constexpr size_t kNumberBound = 32;

}  // namespace

Trace::Trace(const Time& time)
    : time_(time),
      cursor_(std::make_shared<LineCursor>()),
      scratchText_(std::string()),
      serializer_(cursor_, ' ', nlohmann::json::error_handler_t::replace) {
    sorted_.reserve(kReservedFields);
    counts_.reserve(kReservedKinds);
    kindNames_.reserve(kReservedKinds * 16);
}

Trace::~Trace() = default;

bool Trace::OpenFile(const std::string& path) { return file_.Open(path); }
bool Trace::OpenTimingsFile(const std::string& path) { return timingsFile_.Open(path); }

bool Trace::Flush() { return file_.Flush(); }

void Trace::Emit(std::string_view kind, TraceFields fields) {
    if (observer_) observer_->OnTrace(kind, fields);
    ++total_;
    // Events come in runs of a kind (a tree's objects created one after another): the last kind is tried first.
    if (lastKind_ >= counts_.size() || KindName(counts_[lastKind_]) != kind) {
        auto at = FindKind(kind);
        if (at == counts_.end() || KindName(*at) != kind) {
            at = counts_.insert(at, {kindNames_.size(), kind.size(), 0});
            kindNames_ += kind;
        }
        lastKind_ = size_t(at - counts_.begin());
    }
    ++counts_[lastKind_].count;
    if (file_.IsOpen()) WriteLine(file_, kind, fields);
    if (keepInMemory_) {
        nlohmann::json event = {{"t", time_.time}, {"frame", time_.frame}, {"kind", kind}};
        for (const TraceField& f : fields) event[std::string(f.key)] = f.value.ToJson();
        events_.push_back(std::move(event));
    }
}

void Trace::Timing(std::string_view kind, TraceFields fields) {
    if (timingsFile_.IsOpen()) WriteLine(timingsFile_, kind, fields);
}

namespace {

// Keys in the JSON library's order: bytewise, most told apart by their first letter.
bool KeyLess(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return (unsigned char)a[i] < (unsigned char)b[i];
    return a.size() < b.size();
}

// Whether any of the eight bytes of `word` is one a JSON string escapes or that
// may start a sequence the library checks: below 0x20, from 0x7f on, '"' or '\'.
uint64_t AnyEscaped(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    auto anyBelow = [](uint64_t w, uint64_t n) { return (w - n * kOnes) & ~w & kHigh; };
    auto anyEqual = [&](uint64_t w, uint64_t c) { return anyBelow(w ^ (c * kOnes), 1); };
    return (word & kHigh) | anyBelow(word, 0x20) | anyEqual(word, 0x7f) | anyEqual(word, '"') | anyEqual(word, '\\');
}

template <typename Word>
Word Load(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Printable ASCII throughout, which a JSON string holds as it is. Eight bytes at
// a time, the last ones overlapping those before; a shorter text is packed into one word.
bool NeedsNoEscape(std::string_view text) {
    const char* at = text.data();
    const size_t size = text.size();
    uint64_t word;
    if (size >= 8) {
        uint64_t escaped = AnyEscaped(Load<uint64_t>(at + size - 8));
        for (size_t i = 0; i + 8 < size; i += 8) escaped |= AnyEscaped(Load<uint64_t>(at + i));
        return escaped == 0;
    }
    if (size >= 4) word = Load<uint32_t>(at) | uint64_t(Load<uint32_t>(at + size - 4)) << 32;
    else if (size > 0) word = 0x2020202020000000ull | uint8_t(at[0]) | uint8_t(at[size / 2]) << 8 | uint8_t(at[size - 1]) << 16;
    else return true;
    return AnyEscaped(word) == 0;
}

// A text written between quotes as it is (an empty one is left to the library, which writes "" too).
bool IsPlainText(const TraceValue& value) { return !value.Text().empty() && NeedsNoEscape(value.Text()); }

// The most bytes the JSON library writes for a value: escaping makes at most six of a byte (\u001f).
size_t WriteBound(const TraceValue& value, bool plainText) {
    const size_t text = value.Text().size();
    if (text != 0) return (plainText ? text : 6 * text) + 2;
    return 3 * kNumberBound + 4;  // a point, the longest of the others (an empty text takes 2)
}

char* Append(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* AppendQuoted(char* out, std::string_view text) {
    *out++ = '"';
    out = Append(out, text);
    *out++ = '"';
    return out;
}

// `,"key":`; the line's first separator becomes its opening brace.
char* AppendKey(char* out, std::string_view key) {
    *out++ = ',';
    *out++ = '"';
    out = Append(out, key);
    *out++ = '"';
    *out++ = ':';
    return out;
}

// A real as the JSON library writes it: its own shortest form, null when not finite.
char* AppendReal(char* out, double value) {
    if (!std::isfinite(value)) return Append(out, "null");
    return nlohmann::detail::to_chars(out, out + kNumberBound, value);
}

template <typename Integer>
char* AppendInteger(char* out, Integer value) {
    return std::to_chars(out, out + kNumberBound, value).ptr;  // the same digits as the library's
}

}  // namespace

// One compact JSON object, keys sorted, as the JSON library's dump writes it,
// written straight into the file's buffer. `t` and `frame` are the same for
// every event of a frame: they are written out once per frame and copied.
void Trace::WriteLine(TraceFile& file, std::string_view kind, TraceFields fields) {
    if (clockFrame_ != time_.frame || clockTime_ != time_.time) WriteClock();
    const TraceValue kindValue(kind);
    const bool plainKind = IsPlainText(kindValue);
    // `,"frame":`, `,"kind":` and `,"t":` with their values, and "}\n" (the first comma becomes the opening brace).
    size_t bound = 2 + 9 + frameText_.length + 8 + WriteBound(kindValue, plainKind) + 5 + timeText_.length;
    // The fields sorted as they come (a handful, often in order already): equal keys keep their order.
    sorted_.clear();
    for (const TraceField& f : fields) {
        const bool plain = IsPlainText(f.value);
        bound += 4 + f.key.size() + WriteBound(f.value, plain);
        size_t at = sorted_.size();
        sorted_.push_back({});
        for (; at > 0 && KeyLess(f.key, sorted_[at - 1].field->key); --at) sorted_[at] = sorted_[at - 1];
        sorted_[at] = {&f, plain};
    }
    char* const start = file.Reserve(bound);
    char* out = start;
    // frame, kind and t go among the fields: kind before a field of its key, frame and t after one.
    int clockKeys = 0;
    auto appendFrame = [&] { out = Append(Append(out, ",\"frame\":"), {frameText_.text, frameText_.length}); };
    auto appendKind = [&] { out = WriteValue(Append(out, ",\"kind\":"), kindValue, plainKind); };
    auto appendTime = [&] { out = Append(Append(out, ",\"t\":"), {timeText_.text, timeText_.length}); };
    for (const SortedField& s : sorted_) {
        const std::string_view key = s.field->key;
        if (clockKeys == 0 && KeyLess("frame", key)) appendFrame(), clockKeys = 1;
        if (clockKeys == 1 && !KeyLess(key, "kind")) appendKind(), clockKeys = 2;
        if (clockKeys == 2 && KeyLess("t", key)) appendTime(), clockKeys = 3;
        out = AppendKey(out, key);
        out = WriteValue(out, s.field->value, s.plainText);
    }
    if (clockKeys < 1) appendFrame();
    if (clockKeys < 2) appendKind();
    if (clockKeys < 3) appendTime();
    *start = '{';
    *out++ = '}';
    *out++ = '\n';
    file.Commit(out);
}

// Appends the value as the JSON library writes it (a plain text between quotes as it is).
char* Trace::WriteValue(char* out, const TraceValue& value, bool plainText) {
    switch (value.kind_) {
        case TraceValue::Kind::Null: return Append(out, "null");
        case TraceValue::Kind::Bool: return Append(out, value.bool_ ? "true" : "false");
        case TraceValue::Kind::Int: return AppendInteger(out, value.int_);
        case TraceValue::Kind::Unsigned: return AppendInteger(out, value.unsigned_);
        case TraceValue::Kind::Real: return AppendReal(out, value.real_[0]);
        case TraceValue::Kind::Text:
            if (plainText) return AppendQuoted(out, value.text_);
            scratchText_.get_ref<std::string&>().assign(value.text_);  // keeps its capacity
            cursor_->at = out;
            serializer_.dump(scratchText_, false, false, 0);
            return cursor_->at;
        case TraceValue::Kind::Point:
            for (int i = 0; i < 3; ++i) {
                *out++ = i == 0 ? '[' : ',';
                out = AppendReal(out, value.real_[i]);
            }
            *out++ = ']';
            return out;
    }
    return out;
}

void Trace::WriteClock() {
    clockFrame_ = time_.frame;
    clockTime_ = time_.time;
    frameText_.length = size_t(AppendInteger(frameText_.text, time_.frame) - frameText_.text);
    timeText_.length = size_t(AppendReal(timeText_.text, time_.time) - timeText_.text);
}

// The first kind not before `kind`.
std::vector<Trace::KindCount>::const_iterator Trace::FindKind(std::string_view kind) const {
    return std::lower_bound(counts_.begin(), counts_.end(), kind,
                            [this](const KindCount& k, std::string_view name) { return KindName(k) < name; });
}

size_t Trace::Count(std::string_view kind) const {
    auto at = FindKind(kind);
    return at != counts_.end() && KindName(*at) == kind ? at->count : 0;
}

std::string Trace::Summary() const {
    std::string out = std::to_string(total_) + " events";
    const char* separator = ": ";
    for (const KindCount& k : counts_) {
        out += separator + std::to_string(k.count) + " ";
        out += KindName(k);
        separator = ", ";
    }
    return out;
}

}  // namespace engine
