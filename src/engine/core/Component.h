#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/BlockAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeSlot.h"

namespace engine {

class Engine;
class Transform;

// Base of every behaviour attached to a GameObject.
//
// Lifecycle, driven by the Engine:
//   Awake    - creation hook, when the object is first active after creation
//   Start    - first-frame set-up, after every Awake of the same load, before the first Update
//   Update   - the frame step, every frame while active and enabled
//   FixedUpdate - the physics step, just before the physics world steps
//   LateUpdate - after physics, for followers
//   OnEnable / OnDisable - when the component starts or stops taking part
//   OnTriggerEnter / OnTriggerExit - from the physics step
//   OnDestroy - before the object is freed
//   OnSceneLoaded - to every component, active or not, once a scene's objects
//      exist: to make room for what it will gather from them (it creates,
//      removes and attaches nothing)
class Component {
public:
    virtual ~Component() = default;
    // Components live in the BlockHeap: a freed component's memory serves the next one made.
    static void* operator new(size_t size) { return TakeBlock(size); }
    static void operator delete(void* component) { BlockHeap::Free(component); }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}
    virtual void OnDestroy() {}
    virtual void OnSceneLoaded() {}
    // Whether this component moves its object by itself (a navigation agent
    // walks it), so that systems need not treat the object as fixed scenery.
    virtual bool MovesItsObject() const { return false; }

    // The frame steps a component takes: those its type defines (others are
    // never called, so the engine walks only the components that have them).
    enum Step : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kEveryStep = 7 };
    template <class T>
    static constexpr uint8_t StepsOf() {
        using Hook = void (Component::*)();
        return (std::is_same_v<decltype(&T::Update), Hook> ? 0 : kUpdate) |
               (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0 : kFixedUpdate) |
               (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : kLateUpdate);
    }
    // A new component of type T that knows its steps.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*component).steps_ = StepsOf<T>();
        static_cast<Component&>(*component).typeSlot_ = uint32_t(TypeSlot<T>());
        return component;
    }
    uint8_t Steps() const { return steps_; }
    // The TypeSlot of the type it was made as.
    size_t MadeAs() const { return typeSlot_; }
    // This component as a T, or null. Its own type is known by its slot: a component
    // of exactly type T, or any of a final T, is told without a dynamic_cast.
    template <class T>
    T* As() {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (typeSlot_ == TypeSlot<T>()) return static_cast<T*>(this);
            if constexpr (std::is_final_v<T>) return nullptr;
        }
        return dynamic_cast<T*>(this);
    }

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform; }
    Engine& engine() const { return object_->GetEngine(); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }
    // The registered type name ("Subtitulos"); used in logs and faults.
    std::string_view TypeName() const;

    // Starts a timed routine owned by this component; it runs up to its first wait now.
    void StartRoutine(Routine routine);
    // Makes `count` routines with `make` and drops them unstarted, so that their
    // frames wait in the engine's pool: for a component that will have that many
    // waiting at once later on, and should not allocate then.
    template <class Make>
    void PrepareRoutines(int count, Make make) {
        if (count <= 0) return;
        Routine prepared = make();  // held while the others are made: `count` frames at once
        PrepareRoutines(count - 1, make);
    }
    // Awaitables for routines: game seconds (frozen at time scale 0), or one frame.
    static WaitAwaiter Wait(double seconds) { return WaitAwaiter{{seconds, false}}; }
    static WaitAwaiter NextFrame() { return WaitAwaiter{{0.0, true}}; }

    // Directory lookups that see active objects only. When nothing is found
    // they write one content-fault line naming this component and what it
    // looked for, and return null: `if (!x) return;` stops the operation.
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* FindByName(std::string_view name) const;
    template <class T>
    T* FindComponentWithTag(std::string_view tag) const {
        GameObject* object = FindWithTag(tag);
        return object ? Need<T>(object) : nullptr;
    }
    template <class T>
    T* FindComponentByName(std::string_view name) const {
        GameObject* object = FindByName(name);
        return object ? Need<T>(object) : nullptr;
    }
    // The T on `object` itself, or a content fault when the object is missing or lacks one.
    template <class T>
    T* Need(GameObject* object) const {
        if (!object) {
            Fault("a reference that leads to no object (looking for a component)");
            return nullptr;
        }
        T* found = object->GetComponent<T>();
        if (!found) FaultMissingComponent(*object, TypeSlot<T>());
        return found;
    }
    // Writes a content-fault line: "<Type> on <path>: <what>".
    void Fault(std::string_view what) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    friend void* AllocateRoutineFrame(std::size_t size, Component* owner);
    void FaultMissingComponent(const GameObject& object, size_t typeSlot) const;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool participating_ = false;  // OnEnable delivered, OnDisable not yet
    bool unhooked_ = false;       // OnDestroy delivered; freed at the end of the removal
    uint8_t steps_ = kEveryStep;
    int pendingRoutines_ = 0;
    uint32_t typeSlot_ = ~0u;  // TypeSlot of the type it was made as
};

template <class T>
T* ComponentAs(Component& component) {
    return component.template As<T>();
}

}  // namespace engine
