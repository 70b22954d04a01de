#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A throw-away content folder for one fuzz target, made once per process and
// removed at exit: every entry of the game's content folder linked in, except
// those the target writes itself.
class FuzzFolder {
public:
    // `own`: the entries of the content folder (e.g. "scenes", "build.json") not linked in.
    FuzzFolder(const std::string& target, std::initializer_list<const char*> own);
    ~FuzzFolder();
    const std::string& Path() const { return path_; }
    // Writes `relative` (folders made as needed) and returns its full path.
    std::string Write(const std::string& relative, const uint8_t* data, size_t size) const;

private:
    std::string path_;
};

}  // namespace fuzz
