#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

// A file of lines written through a buffer of its own: a line is put straight
// into the buffer, and the buffer goes to the file when the next line would not
// fit, on Flush and on closing. That is what the C library's buffering does,
// with a buffer of the same size (a crash loses no more lines than it would),
// but without a call and a lock per line.
class TraceFile {
public:
    TraceFile();
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Closes the file open before, if any, having written out its lines.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    // Room for at most `size` bytes; Commit(end) keeps what was written there up to `end`.
    // A line longer than the buffer makes it grow, once.
    char* Reserve(size_t size) { return buffer_.size() - used_ >= size ? buffer_.data() + used_ : MakeRoom(size); }
    void Commit(const char* end) { used_ = size_t(end - buffer_.data()); }
    // Hands the buffered lines to the system; false when any write to the file failed (a full disk).
    bool Flush();

private:
    char* MakeRoom(size_t size);  // writes out the buffer, grown to `size` if smaller
    void WriteOut();
    void Close();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    size_t used_ = 0;
};

}  // namespace engine
