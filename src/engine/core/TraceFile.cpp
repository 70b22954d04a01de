#include "engine/core/TraceFile.h"

namespace engine {

namespace {
// The C library's buffer for a file on disk: one block.
constexpr size_t kBufferSize = 4096;
}  // namespace

TraceFile::TraceFile() : buffer_(kBufferSize) {}

TraceFile::~TraceFile() { Close(); }

bool TraceFile::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    // The buffer here is the only one: each write goes to the system whole.
    if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
    return file_ != nullptr;
}

char* TraceFile::MakeRoom(size_t size) {
    WriteOut();
    if (buffer_.size() < size) buffer_.resize(size);
    return buffer_.data();
}

bool TraceFile::Flush() {
    if (!file_) return true;
    WriteOut();
    return std::fflush(file_) == 0 && !std::ferror(file_);
}

void TraceFile::WriteOut() {
    if (used_ != 0) std::fwrite(buffer_.data(), 1, used_, file_);
    used_ = 0;
}

void TraceFile::Close() {
    if (!file_) return;
    WriteOut();
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine
