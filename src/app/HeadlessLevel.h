#pragma once
#include <memory>
#include <string>

#include "app/Session.h"

// A scene of a content folder's build list loaded as a headless run loads it
// (the launch scene, then the scene as the requested level), stepped until it
// is in: its objects, colliders and navigation mesh exist. For the build's
// bake, the content check, the floor plan and the benchmarks.
class HeadlessLevel {
public:
    HeadlessLevel(const std::string& contentDir, const std::string& scene);
    // False, with a message in Error(), when the scene is not in the build list or does not load.
    // The engine is there only when the run started.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    engine::Engine& GetEngine() { return session_->GetEngine(); }

private:
    std::unique_ptr<Session> session_;
    std::string error_;
};
