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
// Printable ASCII that a JSON string holds as it is.
bool NeedsNoEscape(char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; }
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
            if (std::all_of(text_.begin(), text_.end(), NeedsNoEscape)) {  // as the library writes it, only sooner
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
    auto at = FindKind(kind);
    if (at == counts_.end() || KindName(*at) != kind) {
        at = counts_.insert(at, {kindNames_.size(), kind.size(), 0});
        kindNames_ += kind;
    }
    ++counts_[size_t(at - counts_.begin())].count;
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

// One compact JSON object, keys sorted, as the JSON library's dump writes it.
// `t` and `frame` are the same for every event of a frame: they are written
// out once per frame and copied.
void Trace::WriteLine(std::FILE* file, std::string_view kind, TraceFields fields) {
    if (clockFrame_ != time_.frame || clockTime_ != time_.time) WriteClock();
    sorted_.assign({{"kind", kind}});
    sorted_.insert(sorted_.end(), fields.begin(), fields.end());
    std::sort(sorted_.begin(), sorted_.end(), [](const TraceField& a, const TraceField& b) { return a.key < b.key; });
    line_.clear();
    auto key = [&](std::string_view name) {
        line_ += line_.empty() ? "{\"" : ",\"";
        line_ += name;
        line_ += "\":";
    };
    struct Clock {
        std::string_view name;
        const std::string& text;
    };
    const Clock clock[] = {{"frame", frameText_}, {"t", timeText_}};  // in key order
    size_t clockWritten = 0;
    auto clockBefore = [&](const std::string_view* next) {  // null: all that is left
        for (; clockWritten < 2 && (!next || clock[clockWritten].name < *next); ++clockWritten) {
            key(clock[clockWritten].name);
            line_ += clock[clockWritten].text;
        }
    };
    for (const TraceField& f : sorted_) {
        clockBefore(&f.key);
        key(f.key);
        f.value.Write(serializer_, scratchText_, line_);
    }
    clockBefore(nullptr);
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
