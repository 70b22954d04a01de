#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/SceneLoader.h"

namespace engine {

class Engine;
using SceneId = uint32_t;

// Loads and unloads scenes of the build list by name. Every operation is a
// request carried out at the start of a later frame (step 1 of the frame):
//   LoadAdditive       - the scene's objects are created in the next frame
//   LoadAdditiveAsync  - read and checked on the loader thread while the frames
//                        go on, then created and activated a fixed number of frames
//                        after the request (so a run repeats exactly); systems
//                        that see BackgroundLoadThisFrame() spread their own work too
//   UnloadAsync        - the scene's objects are removed in the next frame
//   LoadSingle         - every scene and object is destroyed, every routine
//                        ended, and the scene is loaded alone (the restart)
class SceneManager {
public:
    // Frames a background load takes from the request to the creation of its objects.
    static constexpr int kBackgroundLoadFrames = 3;

    explicit SceneManager(Engine& engine);

    bool LoadAdditive(std::string_view name);
    bool LoadAdditiveAsync(std::string_view name);
    bool UnloadAsync(std::string_view name);
    bool LoadSingle(int buildIndex);
    // True once the scene's objects exist, until its unload takes effect.
    bool IsLoaded(std::string_view name) const;
    // True during the frame whose scene operations created a background load's objects.
    bool BackgroundLoadThisFrame() const;
    std::vector<std::string> LoadedScenes() const;
    std::string NameOf(SceneId id) const;
    // The level the command line asks for (`--level`), which the launch scene
    // brings in instead of its own choice; empty when none was asked for.
    void SetRequestedLevel(std::string name) { requestedLevel_ = std::move(name); }
    const std::string& RequestedLevel() const { return requestedLevel_; }

    // The scene that objects created from templates at run time belong to.
    SceneId ActiveScene() const { return activeScene_; }

    // Step 1 of the frame.
    void ProcessDue();

private:
    enum class Kind { Additive, Unload, Single };
    struct Request {
        Kind kind;
        std::string name;
        uint64_t dueFrame;
        std::optional<SceneLoader::JobId> reading;  // background loads only
    };
    struct Loaded {
        SceneId id;
        std::string name;
    };
    bool Enqueue(Kind kind, std::string_view name, int delayFrames);
    void Load(Request& request);
    void Unload(const std::string& name);

    Engine& engine_;
    std::vector<Request> requests_;
    std::vector<Loaded> loaded_;
    SceneId nextId_ = 1;
    SceneId activeScene_ = 0;
    std::string requestedLevel_;
    uint64_t backgroundFrame_ = 0;
    SceneLoader loader_;
};

}  // namespace engine
