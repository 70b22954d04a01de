#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeSlot.h"
#include "engine/core/UrlOpener.h"

namespace engine {

struct FileInstance;

// The running game: objects, time, routines, scenes, systems, input and trace.
// One call of Step() is one frame, in this order:
//   1. due scene operations (loads finish, unloads); creation hooks, then set-ups
//   2. input reaches the widgets (systems' OnInput)
//   3. set-up of components not yet started, then the frame step of every
//      active component in creation order
//   4. routines whose wait has run out resume
//   5. physics: components' FixedUpdate (characters move), then systems'
//      OnPhysics (bodies, trigger callbacks)
//   6. late: systems' OnLate (animation, audio), then components' LateUpdate
//   7. removals take effect (in a frame that removes none, the objects removed before
//      are freed); in a frame that added no objects, half of one template is made ready
//   8. drawing (systems' OnRender), when a window is open
class Engine {
public:
    Engine(Registry& registry, std::string contentDir);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Step();
    void Render();

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    Trace& GetTrace() { return trace_; }
    Input& GetInput() { return input_; }
    Registry& GetRegistry() { return registry_; }
    ContentLibrary& GetContent() { return content_; }
    SceneManager& Scenes() { return scenes_; }
    RoutineScheduler& Routines() { return routines_; }
    Settings& GetSettings() { return settings_; }

    // A marker line of the game: traced as kind "log" and written to the log, if any.
    void Log(std::string_view text);
    // A content fault: printed on stderr and traced as kind "fault".
    void Fault(std::string_view text);
    // Where marker lines go besides the trace: nowhere until one of these is called.
    void LogToStderr();
    bool LogToFile(const std::string& path);

    // ---- objects ----
    // An empty, active object; components added to it are created at once.
    GameObject& CreateObject(std::string name, SceneId scene, GameObject* parent = nullptr);
    // Creates an object tree from a template at a world pose; null (and a fault) if the template fails.
    GameObject* Instantiate(const TemplateRef& templ, const glm::vec3& position, const glm::quat& rotation,
                            const std::string& name = {});
    // Marks an object and its children for removal at the end of the frame.
    void Remove(GameObject* object);
    GameObject* Resolve(ObjectHandle handle) const;

    // Directory lookups: active objects only, in creation order.
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* FindByName(std::string_view name) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    const std::vector<GameObject*>& AllObjects() const { return objects_; }
    // The objects carrying `tag`, active or not.
    size_t CountTagged(std::string_view tag) const;
    // How many times a live object was given another parent: while it stays
    // the same, no object's parent changed.
    uint64_t Reparentings() const { return reparentings_; }

    // ---- systems ----
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        SlotOf(systemsBySlot_, TypeSlot<T>()) = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    // Called per component by activation hooks: an index, no lookup by the type's name.
    template <class T>
    T* GetSystem() const {
        const size_t slot = TypeSlot<T>();
        return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
    }
    // ---- registrations ----
    // The newest component of type T that made itself its engine's one (in its
    // creation hook, say); null before any did, or once its object is gone.
    template <class T>
    void SetNewest(T& component) {
        SlotOf(newest_, TypeSlot<T>()) = {component.gameObject().Handle(), &component};
    }
    template <class T>
    T* Newest() const {
        const size_t slot = TypeSlot<T>();
        if (slot >= newest_.size() || !Resolve(newest_[slot].object)) return nullptr;
        return static_cast<T*>(newest_[slot].component);
    }

    // The application: a quit request ends the run after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Opens an http or https address in the system browser, traced as `url_open`;
    // any other address is refused with a content fault. Without an opener (headless)
    // the request is only traced.
    void OpenUrl(std::string_view address);
    void SetUrlOpener(UrlOpener* opener) { urlOpener_ = opener; }

    bool RenderingEnabled() const { return renderingEnabled_; }
    void SetRenderingEnabled(bool on) { renderingEnabled_ = on; }

private:
    // The core's own classes drive these; game code goes through them.
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    void InstantiateScene(const Prototype& prototype, SceneId scene);
    void DestroyScene(SceneId scene);
    void DestroyEverything();
    void OnActivationChanged(GameObject& object);
    void OnComponentAttached(Component& component);
    void OnComponentEnabledChanged(Component& component);

    // Objects made from content, not yet known to the frame: each in creation
    // order, with the faults met and the templates their fields name.
    struct Creation {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        std::vector<std::string> faults;
        std::vector<std::string> templatesNamed;
    };
    GameObject& NewObject(std::string name, SceneId scene, GameObject* parent);
    // Fills the fields of a load's components once all its objects exist.
    void ApplyFields(const FileInstance& file, const std::string& fileName, Creation& made);
    // Creates `proto`'s tree under `parent`, appending to `made`.
    void CreateTree(const ObjectProto& proto, SceneId scene, GameObject* parent, FileInstance& file,
                    Creation& made);
    // Lists the objects and components of `made` in the frame, and keeps the templates it names ready.
    void Join(const Creation& made);
    // Frees objects that never joined the frame (no hooks: none were delivered).
    void Discard(Creation& made);
    // Templates that content may create while the game runs are kept ready:
    // an instance made ahead, which Instantiate hands out, so that creating one
    // costs its activation only. The first is made while the scene that names it
    // loads; the next, after a hand-out, in two frames that add no objects, so that
    // neither pays it all: its objects and components, then their field values.
    struct ReadyInstance {
        std::string templateName;
        Creation creation;     // empty until it is made, and again once handed out
        const Prototype* waitingFields = nullptr;  // the template, while its field values wait
        std::unique_ptr<FileInstance> file;        // the fields that wait; kept for its storage
        bool refused = false;  // its making met faults: made the ordinary way, faults reported then
        Creation spare;  // one more, made with the scene and never handed out: memory for a making
    };
    void KeepReady(const std::string& templateName);
    ReadyInstance* FindReady(std::string_view templateName);
    bool MakeNextReady();  // false when every one is made
    void MakeAllReady();  // each with a spare
    void MakeSpare(size_t index);
    void BeginReady(ReadyInstance& ready);   // objects and components
    void FinishReady(ReadyInstance& ready);  // field values; may grow ready_
    void Refuse(ReadyInstance& ready);
    void Bring(GameObject& object);   // delivers Awake/OnEnable to a subtree now active
    void Retire(GameObject& object);  // delivers OnDisable and drops routines for a subtree now inactive
    void RefreshActive(GameObject& object, bool parentActive);
    void StartPending();
    // Runs `hook` on every started, enabled, active component of `list`, in creation order.
    void ForEachStepping(const std::vector<Component*>& list, void (Component::*hook)());
    // Lists a new component among those taking each of its steps.
    void Enlist(Component& component);
    void ApplyRemovals();
    // Removing is done in two passes, so that it takes time linear in the objects:
    // Unhook delivers the hooks of a subtree (children first) and marks it; FreeUnhooked
    // then drops every marked object and component from the lists at once and frees them.
    // The freeing itself waits for the next frame that removes nothing (FreeRetired),
    // so that the frame that removes a tree does not pay for it too.
    void Unhook(GameObject& object);
    void FreeUnhooked();
    void FreeRetired();
    // The listed objects of each tag are chained through the objects, in creation order,
    // so that a find by tag walks that tag's objects only: an object joins its tag's
    // chain as it is listed and leaves it as it is dropped from the list.
    struct TagChain {
        std::string tag;
        GameObject* first = nullptr;
        GameObject* last = nullptr;
    };
    const TagChain* ChainOf(std::string_view tag) const;
    uint32_t ChainIndexFor(const std::string& tag);  // a new chain for a tag not seen before
    void Chain(GameObject& object);  // at the end of its tag's chain
    void ChainAfter(GameObject& object, GameObject* before);
    void Unchain(GameObject& object);
    void Retag(GameObject& object, std::string tag);

    Registry& registry_;
    ContentLibrary content_;
    Time time_;
    Random random_;
    Trace trace_{time_};
    Input input_;
    RoutineScheduler routines_;
    SceneManager scenes_{*this};
    Settings settings_;
    UrlOpener* urlOpener_ = nullptr;

    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> objects_;        // creation order
    std::vector<TagChain> tagChains_;
    // The components that take each frame step, in creation order.
    std::vector<Component*> updating_, fixedUpdating_, lateUpdating_;
    std::vector<Component*> pendingStart_;
    std::vector<ObjectHandle> pendingRemoval_;
    std::vector<ObjectHandle> removalBatch_;
    std::vector<GameObject*> unhooked_;  // removed, not yet dropped from the lists
    std::vector<std::unique_ptr<GameObject>> retired_;  // dropped from everything, freed a frame later
    uint64_t lastRemovalFrame_ = 0;
    std::vector<ReadyInstance> ready_;
    uint64_t lastJoinFrame_ = 0;  // the last frame that added objects to the game
    uint64_t reparentings_ = 0;

    // The entry of a table indexed by TypeSlot, the table grown to hold it.
    template <class Entry>
    static Entry& SlotOf(std::vector<Entry>& table, size_t slot) {
        if (slot >= table.size()) table.resize(slot + 1);
        return table[slot];
    }
    struct Registration {
        ObjectHandle object;  // a component lives exactly as long as its object
        Component* component = nullptr;
    };
    std::vector<Registration> newest_;  // by TypeSlot; a null handle where none registered

    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> systemsBySlot_;  // by TypeSlot; null where none was added
    std::FILE* log_ = nullptr;
    bool ownsLog_ = false;  // a file opened by LogToFile
    bool renderingEnabled_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
