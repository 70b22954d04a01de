#pragma once
#include <string>
#include <vector>

namespace engine {
struct ContentError;
}

namespace mireva {

// `--check-content`'s check of what the game expects of its level scenes: each
// file expectations/<Scene>.json lists the named objects, list entries, tags and
// templates the scene must have (docs/level.md). Everything missing or unlike its
// expectation is one error naming it; a malformed expectations file is an error
// naming that file and the place in it.
void CheckLevelExpectations(const std::string& contentDir, std::vector<engine::ContentError>& errors);

}  // namespace mireva
