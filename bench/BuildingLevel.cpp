/*
 * Starts sessions of the level, and builds a per-process temporary folder of symbolic links whose
 * path can be handed to Start as its content folder.
 */
#include "BuildingLevel.h"

#include <unistd.h>

namespace building {

namespace fs = std::filesystem;

std::unique_ptr<Session> Start(const std::string& contentDir) {
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--seed", "1", "--level", kLevel, "--content", contentDir, "--trace", "/dev/null"}, error);
    auto session = std::make_unique<Session>(*options);
    return session->Ok() ? std::move(session) : nullptr;
}

UnbakedContent::UnbakedContent()
    : dir_(fs::temp_directory_path() / ("mireva-bench-unbaked-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(MIREVA_DEFAULT_CONTENT_DIR))
        if (entry.path().filename() != "navmesh") fs::create_symlink(entry.path(), dir_ / entry.path().filename());
}

// remove_all deletes the links themselves, not the content they point to; the error_code overload
// keeps a failed removal from throwing out of the destructor.
UnbakedContent::~UnbakedContent() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

}  // namespace building
