/*
 * Scene changes are not made when asked for: each call checks its scene against the build list and
 * queues a request with the frame it falls due in. ProcessDue takes the due requests out and
 * carries them out in the order they were asked. Load and Unload keep the loaded scenes and the
 * active one in step with the engine's objects. A background load also holds a loader job, given
 * back by Take when it is carried out or by Drop when a restart discards it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine), loader_(engine.GetContent()) {}

bool SceneManager::Enqueue(Kind kind, std::string_view name, int delayFrames) {
    const auto& build = engine_.GetContent().BuildList();
    if (std::find(build.begin(), build.end(), name) == build.end()) {
        engine_.Fault("no scene named '" + std::string(name) + "' in the build list");
        return false;
    }
    // With a delay of 3, a request made in frame 10 falls due in frame 13. The job is left empty
    // here; LoadAdditiveAsync fills it in.
    requests_.push_back({kind, std::string(name), engine_.GetTime().frame + uint64_t(delayFrames), {}});
    return true;
}

bool SceneManager::LoadAdditive(std::string_view name) { return Enqueue(Kind::Additive, name, 1); }
bool SceneManager::LoadAdditiveAsync(std::string_view name) {
    if (!Enqueue(Kind::Additive, name, kBackgroundLoadFrames)) return false;
    // The read starts only once the name is accepted, so a refused request leaves no job behind;
    // back() is the request just queued.
    requests_.back().reading = loader_.Read(name);
    return true;
}

bool SceneManager::BackgroundLoadThisFrame() const {
    // Zero means no background load yet; without that test frame 0 would match the field's initial
    // value.
    return backgroundFrame_ != 0 && backgroundFrame_ == engine_.GetTime().frame;
}
bool SceneManager::UnloadAsync(std::string_view name) { return Enqueue(Kind::Unload, name, 1); }

bool SceneManager::LoadSingle(int buildIndex) {
    const auto& build = engine_.GetContent().BuildList();
    if (buildIndex < 0 || size_t(buildIndex) >= build.size()) {
        engine_.Fault("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return Enqueue(Kind::Single, build[size_t(buildIndex)], 1);
}

bool SceneManager::IsLoaded(std::string_view name) const {
    return std::any_of(loaded_.begin(), loaded_.end(), [&](const Loaded& s) { return s.name == name; });
}

std::vector<std::string> SceneManager::LoadedScenes() const {
    std::vector<std::string> names;
    for (const Loaded& s : loaded_) names.push_back(s.name);
    return names;
}

std::string SceneManager::NameOf(SceneId id) const {
    for (const Loaded& s : loaded_)
        if (s.id == id) return s.name;
    return {};
}

void SceneManager::ProcessDue() {
    if (requests_.empty()) return;
    uint64_t frame = engine_.GetTime().frame;
    // Take the due requests out first: loading a scene may issue new ones.
    std::vector<Request> due;
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (it->dueFrame <= frame) {
            due.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    for (Request& r : due) {
        switch (r.kind) {
            case Kind::Additive: Load(r); break;
            case Kind::Unload: Unload(r.name); break;
            case Kind::Single:
                engine_.DestroyEverything();
                for (const Loaded& s : loaded_) engine_.GetTrace().Emit("scene_unloaded", {{"scene", s.name}});
                loaded_.clear();
                // With no active scene left, Load makes the restarted scene the active one.
                activeScene_ = 0;
                // The restart supersedes every pending scene operation.
                for (const Request& pending : requests_)
                    if (pending.reading) loader_.Drop(*pending.reading);
                requests_.clear();
                Load(r);
                break;
        }
    }
}

void SceneManager::Load(Request& request) {
    // The request sits in ProcessDue's own list, so this reference holds even if the load queues
    // new requests.
    const std::string& name = request.name;
    std::vector<ContentError> errors;
    const bool background = request.reading.has_value();
    // A background load waits here for the loader thread only if that is still reading it.
    const Prototype* prototype = background ? engine_.GetContent().Adopt(loader_.Take(*request.reading), errors)
                                            : engine_.GetContent().Scene(name, errors);
    // Noted before any object is created, so code that runs during the creation already sees
    // BackgroundLoadThisFrame() true.
    if (background) backgroundFrame_ = engine_.GetTime().frame;
    if (!prototype) {
        for (const ContentError& e : errors) engine_.Fault(e.ToString());
        engine_.Fault("scene '" + name + "' was not loaded");
        return;
    }
    SceneId id = nextId_++;
    // Listed before its objects are created, so that NameOf and ActiveScene can already answer for
    // it meanwhile.
    loaded_.push_back({id, name});
    if (activeScene_ == 0) activeScene_ = id;
    engine_.GetTrace().Emit("scene_loaded", {{"scene", name}});
    engine_.InstantiateScene(*prototype, id);
    // Every component hears of it, to make room for what it gathers from the new objects.
    for (GameObject* object : engine_.AllObjects())
        for (const auto& component : object->Components()) component->OnSceneLoaded();
}

// A scene that is not loaded is passed over without a fault; of several loaded under one name the
// earliest goes.
void SceneManager::Unload(const std::string& name) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const Loaded& s) { return s.name == name; });
    if (it == loaded_.end()) return;
    SceneId id = it->id;
    loaded_.erase(it);
    engine_.DestroyScene(id);
    // The scene loaded longest takes over: with ids 1, 2 and 3 loaded and 1 active, unloading 1
    // makes 2 active.
    if (activeScene_ == id) activeScene_ = loaded_.empty() ? 0 : loaded_.front().id;
    engine_.GetTrace().Emit("scene_unloaded", {{"scene", name}});
}

}  // namespace engine
