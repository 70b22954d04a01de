#include "engine/core/Trace.h"

#include "engine/core/Time.h"

namespace engine {

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

bool Trace::OpenFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::Emit(std::string_view kind, nlohmann::json fields) {
    nlohmann::json event = {{"t", time_.time}, {"frame", time_.frame}, {"kind", kind}};
    for (auto& [key, value] : fields.items()) event[key] = std::move(value);
    ++total_;
    auto it = counts_.find(kind);
    if (it == counts_.end()) it = counts_.emplace(std::string(kind), 0).first;
    ++it->second;
    if (file_) {
        std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
    }
    if (keepInMemory_) events_.push_back(std::move(event));
}

size_t Trace::Count(std::string_view kind) const {
    auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
}

std::string Trace::Summary() const {
    std::string out = std::to_string(total_) + " events";
    const char* separator = ": ";
    for (const auto& [kind, count] : counts_) {
        out += separator + std::to_string(count) + " " + kind;
        separator = ", ";
    }
    return out;
}

}  // namespace engine
