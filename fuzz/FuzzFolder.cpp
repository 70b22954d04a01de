/*
 * Builds a private content folder under a unique name, fills it with links to the real content,
 * and lets a fuzz target put its own files beside them. The entries in `own` must cover whatever
 * the target later writes, because a write through a link would land in the real content folder.
 */
#include "FuzzFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fuzz {

namespace fs = std::filesystem;

FuzzFolder::FuzzFolder(const std::string& target, std::initializer_list<const char*> own) {
    // Memory-backed when the system has it: every input is written once.
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string pattern = base + "/mireva-fuzz-" + target + "-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) std::abort();
    path_ = name.data();
    for (const auto& entry : fs::directory_iterator(MIREVA_DEFAULT_CONTENT_DIR)) {
        std::string entryName = entry.path().filename().string();
        if (std::none_of(own.begin(), own.end(), [&](const char* o) { return entryName == o; }))
            fs::create_directory_symlink(entry.path(), fs::path(path_) / entryName);
    }
}

FuzzFolder::~FuzzFolder() {
    std::error_code ec;
    // Removes the links themselves and not what they point to. The error code keeps a failure from
    // throwing out of the destructor.
    fs::remove_all(path_, ec);
}

std::string FuzzFolder::Write(const std::string& relative, const uint8_t* data, size_t size) const {
    fs::path file = fs::path(path_) / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return file.string();
}

}  // namespace fuzz
