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
// Room for a kind's name and its text (KindText), and for the escapes the text may take while it is written.
constexpr size_t kReservedKindBytes = 80;
// More fields than an event has; the list grows past it if needed.
constexpr size_t kReservedFields = 16;
// The most bytes the JSON library writes for a number (a real takes at most 25, an integer 20).
constexpr size_t kNumberBound = 32;

constexpr std::string_view kKindKey = ",\"kind\":";
// The texts a trace keeps for its lines (a kind's, the clock's) are copied in blocks of this
// size: each is followed by room to read a whole block, and a line by room to write one.
constexpr size_t kBlock = 16;

// Keys in the JSON library's order: bytewise, most told apart by their first letter.
bool KeyLess(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return (unsigned char)a[i] < (unsigned char)b[i];
    return a.size() < b.size();
}

// Whether any of the eight bytes of `word` is one a JSON string escapes or that
// may start a sequence the library checks: below 0x20, from 0x7f on, '"' or '\'.
// A byte below n (at most 0x80) shows as the top bit of its byte in `word - n`, and 0x7f
// as that of `word + 1`, where the byte's own top bit is clear; a carry or a borrow
// crosses only from a byte already found.
uint64_t AnyEscaped(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const uint64_t below = (word - 0x20 * kOnes) | ((word ^ '"' * kOnes) - kOnes) | ((word ^ '\\' * kOnes) - kOnes);
    return (((below | (word + kOnes)) & ~word) | word) & kHigh;
}

template <typename Word>
Word Load(const char* in) {
    Word word;
    std::memcpy(&word, in, sizeof word);
    return word;
}

template <typename Word>
Word Move(char* out, const char* in) {
    const Word word = Load<Word>(in);
    std::memcpy(out, &word, sizeof word);
    return word;
}

// Copies a text eight bytes at a time, the last ones overlapping those before, without a
// call for a few bytes, and shows `see` each word moved; a shorter text goes as one word
// (two overlapping halves, or its first, middle and last byte padded with spaces).
template <typename SeeWord>
inline void CopyWords(char* out, std::string_view text, SeeWord see) {
    const char* in = text.data();
    const size_t size = text.size();
    if (size >= 8) {
        for (size_t i = 0; i + 8 < size; i += 8) see(Move<uint64_t>(out + i, in + i));
        see(Move<uint64_t>(out + size - 8, in + size - 8));
    } else if (size >= 4) {
        see(Move<uint32_t>(out, in) | uint64_t(Move<uint32_t>(out + size - 4, in + size - 4)) << 32);
    } else if (size > 0) {
        see(0x2020202020000000ull | Move<uint8_t>(out, in) | Move<uint8_t>(out + size / 2, in + size / 2) << 8 |
            Move<uint8_t>(out + size - 1, in + size - 1) << 16);
    }
}

inline char* Append(char* out, std::string_view text) {
    CopyWords(out, text, [](uint64_t) {});
    return out + text.size();
}

char* AppendKept(char* out, std::string_view text) {
    for (size_t i = 0; i < text.size(); i += kBlock) std::memcpy(out + i, text.data() + i, kBlock);
    return out + text.size();
}

// Whether two texts are the same; one of 8 to 16 bytes, as most kinds, is told in two words without a call.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() < 8 || a.size() > 16) return a == b;
    const size_t last = a.size() - 8;
    return Load<uint64_t>(a.data()) == Load<uint64_t>(b.data()) && Load<uint64_t>(a.data() + last) == Load<uint64_t>(b.data() + last);
}

// Copies a text; true when it is printable ASCII throughout, which a JSON string holds as it is.
bool CopyPlain(char* out, std::string_view text) {
    uint64_t escaped = 0;
    CopyWords(out, text, [&](uint64_t word) { escaped |= AnyEscaped(word); });
    return escaped == 0;
}

// The most bytes the JSON library writes for a text: escaping makes at most six of a byte (\u001f).
size_t TextBound(std::string_view text) { return 6 * text.size() + 2; }

size_t WriteBound(const TraceValue& value) {
    if (!value.Text().empty()) return TextBound(value.Text());
    return 3 * kNumberBound + 4;  // a point, the longest of the others (an empty text takes 2)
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

Trace::Trace(const Time& time)
    : time_(time),
      cursor_(std::make_shared<LineCursor>()),
      scratchText_(std::string()),
      serializer_(cursor_, ' ', nlohmann::json::error_handler_t::replace) {
    sorted_.reserve(kReservedFields);
    counts_.reserve(kReservedKinds);
    kindTexts_.reserve(kReservedKinds * kReservedKindBytes);
}

Trace::~Trace() = default;

bool Trace::OpenFile(const std::string& path) { return file_.Open(path); }
bool Trace::OpenTimingsFile(const std::string& path) { return timingsFile_.Open(path); }

bool Trace::Flush() { return file_.Flush(); }

void Trace::Emit(std::string_view kind, TraceFields fields) {
    if (observer_) observer_->OnTrace(kind, fields);
    ++total_;
    // Events come in runs of a kind (a tree's objects created one after another): the last kind is tried first.
    if (lastKind_ >= counts_.size() || !SameText(KindName(counts_[lastKind_]), kind)) {
        auto at = FindKind(kind);
        if (at == counts_.end() || KindName(*at) != kind) {
            const size_t start = kindTexts_.size();
            kindTexts_ += kind;
            at = counts_.insert(at, {start, kind.size(), AppendKindText(kindTexts_, kind), 0});
        }
        lastKind_ = size_t(at - counts_.begin());
    }
    KindCount& counted = counts_[lastKind_];
    ++counted.count;
    if (file_.IsOpen()) WriteLine(file_, KindText(counted), fields);
    if (keepInMemory_) KeepEvent(kind, fields);
}

void Trace::KeepEvent(std::string_view kind, TraceFields fields) {
    nlohmann::json event = {{"t", time_.time}, {"frame", time_.frame}, {"kind", kind}};
    for (const TraceField& f : fields) event[std::string(f.key)] = f.value.ToJson();
    events_.push_back(std::move(event));
}

void Trace::Timing(std::string_view kind, TraceFields fields) {
    if (!timingsFile_.IsOpen()) return;
    timingKindText_.clear();
    const size_t length = AppendKindText(timingKindText_, kind);
    WriteLine(timingsFile_, {timingKindText_.data(), length}, fields);
}

// A text between quotes as it is when it needs no escapes; else written again, over the copy.
char* Trace::WriteText(char* out, std::string_view text) {
    *out = '"';
    if (!CopyPlain(out + 1, text)) return WriteEscaped(out, text);
    out[1 + text.size()] = '"';
    return out + text.size() + 2;
}

// A text as the JSON library's serializer writes it: escaped, broken UTF-8 replaced.
char* Trace::WriteEscaped(char* out, std::string_view text) {
    scratchText_.get_ref<std::string&>().assign(text);  // keeps its capacity
    cursor_->at = out;
    serializer_.dump(scratchText_, false, false, 0);
    return cursor_->at;
}

size_t Trace::AppendKindText(std::string& out, std::string_view kind) {
    const size_t start = out.size();
    out.resize(start + kKindKey.size() + TextBound(kind));
    const size_t length = size_t(WriteText(Append(out.data() + start, kKindKey), kind) - (out.data() + start));
    out.resize(start + length + kBlock);
    return length;
}

// One compact JSON object, keys sorted, as the JSON library's dump writes it,
// written straight into the file's buffer. `t` and `frame` are the same for
// every event of a frame: they are written out once per frame and copied.
void Trace::WriteLine(TraceFile& file, std::string_view kindText, TraceFields fields) {
    if (clockFrame_ != time_.frame || clockTime_ != time_.time) WriteClock();
    // The clock's and the kind's texts, each field's `,"key":` and value, "}\n" (the first comma becomes the opening brace)
    // and the room a copied block may take past the line's end.
    size_t bound = frameText_.length + kindText.size() + timeText_.length + 2 + kBlock;
    bool inOrder = true;  // as most callers list them
    const TraceField* previous = nullptr;
    for (const TraceField& f : fields) {
        bound += 4 + f.key.size() + WriteBound(f.value);
        if (previous && KeyLess(f.key, previous->key)) inOrder = false;
        previous = &f;
    }
    char* const start = file.Reserve(bound);
    const TraceField* first = inOrder ? fields.begin() : SortFields(fields);
    char* out = WriteFields(start, {first, fields.size()}, kindText);
    *start = '{';
    *out++ = '}';
    *out++ = '\n';
    file.Commit(out);
}

// The fields sorted as they come (a handful): equal keys keep their order.
const TraceField* Trace::SortFields(TraceFields fields) {
    sorted_.clear();
    for (const TraceField& f : fields) {
        size_t at = sorted_.size();
        sorted_.push_back(f);
        for (; at > 0 && KeyLess(f.key, sorted_[at - 1].key); --at) sorted_[at] = sorted_[at - 1];
        sorted_[at] = f;
    }
    return sorted_.data();
}

// The fields in key order with frame, kind and t among them: kind before a field of its key, frame and t after one.
char* Trace::WriteFields(char* out, std::span<const TraceField> sortedFields, std::string_view kindText) {
    int clockKeys = 0;
    for (const TraceField& f : sortedFields) {
        if (clockKeys == 0 && KeyLess("frame", f.key)) out = AppendKept(out, frameText_.View()), clockKeys = 1;
        if (clockKeys == 1 && !KeyLess(f.key, "kind")) out = AppendKept(out, kindText), clockKeys = 2;
        if (clockKeys == 2 && KeyLess("t", f.key)) out = AppendKept(out, timeText_.View()), clockKeys = 3;
        out = WriteValue(AppendKey(out, f.key), f.value);
    }
    if (clockKeys < 1) out = AppendKept(out, frameText_.View());
    if (clockKeys < 2) out = AppendKept(out, kindText);
    if (clockKeys < 3) out = AppendKept(out, timeText_.View());
    return out;
}

// Appends the value as the JSON library writes it.
char* Trace::WriteValue(char* out, const TraceValue& value) {
    switch (value.kind_) {
        case TraceValue::Kind::Null: return Append(out, "null");
        case TraceValue::Kind::Bool: return Append(out, value.bool_ ? "true" : "false");
        case TraceValue::Kind::Int: return AppendInteger(out, value.int_);
        case TraceValue::Kind::Unsigned: return AppendInteger(out, value.unsigned_);
        case TraceValue::Kind::Real: return AppendReal(out, value.real_[0]);
        case TraceValue::Kind::Text: return WriteText(out, value.text_);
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
    frameText_.length = size_t(AppendInteger(Append(frameText_.text, ",\"frame\":"), time_.frame) - frameText_.text);
    timeText_.length = size_t(AppendReal(Append(timeText_.text, ",\"t\":"), time_.time) - timeText_.text);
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
