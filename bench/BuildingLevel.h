#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/Session.h"

// The level the building benchmarks play, and how they start it.
namespace building {

inline constexpr const char* kLevel = "Arcade";

// A headless run of the level with a fixed seed, on `contentDir`, writing its
// trace (to /dev/null) as a scenario run does; the launch
// scene comes in with the first frame, the level with the second. Null, with
// a message on stderr, when the content folder has no such level.
std::unique_ptr<Session> Start(const std::string& contentDir = MIREVA_DEFAULT_CONTENT_DIR);

// A content folder that is the game's own without its baked navigation meshes
// (links to everything else), removed with the object.
class UnbakedContent {
public:
    UnbakedContent();
    ~UnbakedContent();
    std::string Dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace building
