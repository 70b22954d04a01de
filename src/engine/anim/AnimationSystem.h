#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Content.h"
#include "engine/core/System.h"

namespace engine {

class Animator;

// Applies every enabled Animator's pose in the late phase, in the order they
// were switched on, and keeps the controllers read from <dir>/<name>.json.
class AnimationSystem : public System {
public:
    explicit AnimationSystem(std::string dir) : dir_(std::move(dir)) {}

    // The controller, or null with `error` set (remembered: a broken file is reported by each user).
    std::shared_ptr<const AnimationController> Controller(const std::string& name, std::string& error);

    // Reads the controllers that the scenes and templates read so far name, so
    // that an object shown later in play reads no file.
    void OnSceneLoaded(Engine& engine, const Prototype& scene) override;
    void OnLate(Engine& engine, float dt) override;

    void Register(Animator& animator);
    void Unregister(Animator& animator);

private:
    void LoadNamedIn(const ObjectProto& object);

    struct Entry {
        std::shared_ptr<const AnimationController> controller;
        std::string error;
    };
    std::string dir_;
    std::map<std::string, Entry, std::less<>> controllers_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
