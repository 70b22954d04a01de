#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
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

    void OnLate(Engine& engine, float dt) override;

    void Register(Animator& animator);
    void Unregister(Animator& animator);

private:
    struct Entry {
        std::shared_ptr<const AnimationController> controller;
        std::string error;
    };
    std::string dir_;
    std::map<std::string, Entry, std::less<>> controllers_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
