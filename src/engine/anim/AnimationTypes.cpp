#include "engine/anim/AnimationTypes.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// Every controller file of the content folder must read cleanly, used or not.
void CheckControllers(const std::string& contentDir, std::vector<ContentError>& errors) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(contentDir) / "animations";
    if (!fs::exists(dir)) return;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string error;
        if (AnimationController::Load(dir.string(), name, error)) continue;
        // The loader's message starts with the file's full path; ours names it relative.
        std::string prefix = (dir / (name + ".json")).string() + ": ";
        if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
        errors.push_back({"animations/" + name + ".json", "", "", error});
    }
}

}  // namespace

void RegisterAnimationTypes(Registry& registry) {
    registry.Add<Animator>("Animator").FileField("controller", &Animator::controller, "animations", {".json"});
    registry.AddContentCheck(CheckControllers);
}

void AddAnimationSystem(Engine& engine) {
    engine.AddSystem<AnimationSystem>(engine.GetContent().Dir() + "/animations");
}

}  // namespace engine
