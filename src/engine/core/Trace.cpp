#include "engine/core/Trace.h"

#include <algorithm>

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
// Printable ASCII throughout, which a JSON string holds as it is.
bool NeedsNoEscape(std::string_view text) {
    bool plain = true;
    for (char c : text) plain &= c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    return plain;
}
}  // namespace

void TraceValue::Write(nlohmann::detail::serializer<nlohmann::json>& out, nlohmann::json& scratchText,
                       std::string& line) const {
    auto number = [&](const nlohmann::json& value) { out.dump(value, false, false, 0); };
    switch (kind_) {
        case Kind::Null: line += "null"; break;
        case Kind::Bool: line += bool_ ? "true" : "false"; break;
        case Kind::Int: number(int_); break;
        case Kind::Unsigned: number(unsigned_); break;
        case Kind::Real: number(real_[0]); break;
        case Kind::Text:
            if (NeedsNoEscape(text_)) {  // as the library writes it, only sooner
                line += '"';
                line += text_;
                line += '"';
                break;
            }
            scratchText.get_ref<std::string&>().assign(text_);  // keeps its capacity
            out.dump(scratchText, false, false, 0);
            break;
        case Kind::Point:
            for (int i = 0; i < 3; ++i) {
                line += i == 0 ? '[' : ',';
                number(real_[i]);
            }
            line += ']';
            break;
    }
}

namespace {

// More kinds than the game writes; the lists grow past it if needed.
constexpr size_t kReservedKinds = 128;

}  // namespace

Trace::Trace(const Time& time)
    : time_(time),
      scratchText_(std::string()),
      serializer_(nlohmann::detail::output_adapter<char>(line_), ' ', nlohmann::json::error_handler_t::replace) {
    line_.reserve(1024);
    keys_.reserve(16);
    frameText_.reserve(32);
    timeText_.reserve(32);
    counts_.reserve(kReservedKinds);
    kindNames_.reserve(kReservedKinds * 16);
}

Trace::~Trace() {
    for (std::FILE* f : {file_, timingsFile_})
        if (f) std::fclose(f);
}

namespace {
bool Reopen(std::FILE*& file, const std::string& path) {
    if (file) std::fclose(file);
    file = std::fopen(path.c_str(), "w");
    return file != nullptr;
}
}  // namespace

bool Trace::OpenFile(const std::string& path) { return Reopen(file_, path); }
bool Trace::OpenTimingsFile(const std::string& path) { return Reopen(timingsFile_, path); }

bool Trace::Flush() { return !file_ || (std::fflush(file_) == 0 && !std::ferror(file_)); }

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
    if (file_) WriteLine(file_, kind, fields);
    if (keepInMemory_) {
        nlohmann::json event = {{"t", time_.time}, {"frame", time_.frame}, {"kind", kind}};
        for (const TraceField& f : fields) event[std::string(f.key)] = f.value.ToJson();
        events_.push_back(std::move(event));
    }
}

void Trace::Timing(std::string_view kind, TraceFields fields) {
    if (timingsFile_) WriteLine(timingsFile_, kind, fields);
}

namespace {
// Keys in the JSON library's order (bytewise), most told apart by their first letter.
bool KeyLess(std::string_view a, std::string_view b) {
    if (!a.empty() && !b.empty() && a[0] != b[0]) return (unsigned char)a[0] < (unsigned char)b[0];
    return a < b;
}
}  // namespace

// One compact JSON object, keys sorted, as the JSON library's dump writes it.
// `t` and `frame` are the same for every event of a frame: they are written
// out once per frame and copied.
void Trace::WriteLine(std::FILE* file, std::string_view kind, TraceFields fields) {
    if (clockFrame_ != time_.frame || clockTime_ != time_.time) WriteClock();
    const TraceValue kindValue(kind);
    // Sorted as they come (a handful): equal keys keep their order, kind first and the clock last.
    keys_.clear();
    auto add = [&](std::string_view key, const TraceValue* value, const std::string* text) {
        auto at = keys_.end();
        while (at != keys_.begin() && KeyLess(key, (at - 1)->key)) --at;
        keys_.insert(at, {key, value, text});
    };
    add("kind", &kindValue, nullptr);
    for (const TraceField& f : fields) add(f.key, &f.value, nullptr);
    add("frame", nullptr, &frameText_);
    add("t", nullptr, &timeText_);
    line_.clear();
    char separator = '{';
    for (const Key& k : keys_) {
        line_ += separator;
        line_ += '"';
        line_ += k.key;
        line_ += "\":";
        separator = ',';
        if (k.text) line_ += *k.text;
        else k.value->Write(serializer_, scratchText_, line_);
    }
    line_ += "}\n";
    std::fwrite(line_.data(), 1, line_.size(), file);
}

void Trace::WriteClock() {
    clockFrame_ = time_.frame;
    clockTime_ = time_.time;
    line_.clear();
    TraceValue(time_.frame).Write(serializer_, scratchText_, line_);
    frameText_ = line_;
    line_.clear();
    TraceValue(time_.time).Write(serializer_, scratchText_, line_);
    timeText_ = line_;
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
