/*
 * Hooks animation into the engine: the Animator component type, the system that runs it, and a
 * check over the content. The check first loads each controller file, turning failures into
 * content errors. With those that loaded, it then walks the object trees of the loaded scenes and
 * templates and compares the targets of each Animator's tracks with the names below its object.
 */
#include "engine/anim/AnimationTypes.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The names of every object below `object`, looking into template instances.
void CollectDescendants(const ObjectProto& object, ContentLibrary& content, std::set<std::string>& names) {
    std::vector<ContentError> ignored;  // a broken template is reported on its own
    // An instance goes by its own name, so the template's root name is not added, only the names
    // below that root. The recursion also follows a template whose root is itself an instance.
    if (!object.templateName.empty())
        if (const Prototype* templ = content.Template(object.templateName, ignored))
            CollectDescendants(templ->roots.front(), content, names);
    for (const ObjectProto& child : object.children) {
        names.insert(child.name);
        CollectDescendants(child, content, names);
    }
}

// Each Animator's controller moves only objects below the Animator's own.
void CheckTargets(const std::string& file, const ObjectProto& object, const std::string& path,
                  const std::map<std::string, std::shared_ptr<const AnimationController>>& controllers,
                  ContentLibrary& content, std::vector<ContentError>& errors) {
    for (const ComponentProto& component : object.components) {
        const nlohmann::json& name = component.fields.contains("controller") ? component.fields["controller"] : nullptr;
        auto it = name.is_string() ? controllers.find(name.get<std::string>()) : controllers.end();
        // Skips components without a controller name, and names with no loaded controller; a file
        // that failed to load already has its error from CheckControllers.
        if (it == controllers.end()) continue;
        std::set<std::string> below;
        CollectDescendants(object, content, below);
        // Keeps it to one error per missing target for this Animator, however many states and
        // tracks name it.
        std::set<std::string> reported;
        for (const AnimState& state : it->second->states)
            for (const AnimTrack& track : state.tracks)
                if (!track.target.empty() && !below.count(track.target) && reported.insert(track.target).second)
                    errors.push_back({file, path, "Animator.controller",
                                      "controller " + it->first + " moves \"" + track.target +
                                          "\", which is not a descendant of this object"});
    }
    for (const ObjectProto& child : object.children)
        CheckTargets(file, child, path + "/" + child.name, controllers, content, errors);
}

// Every controller file of the content folder must read cleanly, used or not,
// and move only objects that exist where it is used.
void CheckControllers(ContentLibrary& content, std::vector<ContentError>& errors) {
    fs::path dir = fs::path(content.Dir()) / "animations";
    std::error_code ec;
    std::vector<std::string> names;
    // A folder that cannot be opened sets ec, which ends the loop before its first round and
    // leaves no names, so it adds no error.
    for (auto entry = fs::directory_iterator(dir, ec); !ec && entry != fs::directory_iterator(); entry.increment(ec))
        if (entry->path().extension() == ".json") names.push_back(entry->path().stem().string());
    // Directory iteration has no specified order; sorting keeps the load errors in the same order
    // from run to run.
    std::sort(names.begin(), names.end());
    std::map<std::string, std::shared_ptr<const AnimationController>> controllers;
    for (const std::string& name : names) {
        std::string error;
        if (auto controller = AnimationController::Load(dir.string(), name, error)) {
            controllers.emplace(name, std::move(controller));
            continue;
        }
        // The loader's message starts with the file's full path; ours names it relative.
        std::string prefix = (dir / (name + ".json")).string() + ": ";
        // rfind with position 0 only tests the start of the text. For example "<dir>/door.json:
        // states[1]: ..." becomes "states[1]: ..."; a message with another start stays whole.
        if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
        errors.push_back({"animations/" + name + ".json", "", "", error});
    }
    for (const auto& [file, prototype] : content.Loaded())
        for (const ObjectProto& root : prototype->roots)
            CheckTargets(file, root, root.name, controllers, content, errors);
}

}  // namespace

void RegisterAnimationTypes(Registry& registry) {
    registry.Add<Animator>("Animator").FileField("controller", &Animator::controller, "animations", {".json"});
    registry.AddContentCheck(CheckControllers);
}

// Must run before the first Animator wakes: Animator looks the system up once, and without it
// faults and does not try again. The folder is the one CheckControllers reads.
void AddAnimationSystem(Engine& engine) {
    engine.AddSystem<AnimationSystem>(engine.GetContent().Dir() + "/animations");
}

}  // namespace engine
