#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockAllocator.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Engine;
using SceneId = uint32_t;
// `component` as a T, or null (Component::As, where Component is complete).
template <class T>
T* ComponentAs(Component& component);

// A named, tagged node of the scene graph carrying components.
// Created, activated, re-parented and removed through the Engine.
class GameObject {
public:
    GameObject(Engine& engine, ObjectHandle handle, SceneId scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Objects live in the BlockHeap: a freed object's memory serves the next one made.
    static void* operator new(size_t size) { return TakeBlock(size); }
    static void operator delete(void* object) { BlockHeap::Free(object); }

    Transform transform{*this};

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    static constexpr std::string_view kUntagged = "Untagged";  // the tag of an object given none
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Activation takes effect at once: components are enabled or disabled and
    // the routines they own are dropped on deactivation.
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    const BlockVector<GameObject*>& Children() const { return children_; }
    // Re-parents the object; with keepWorldPose the world position and
    // rotation stay as they are.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    // First descendant (depth first) with the given name, active or not.
    GameObject* FindChild(std::string_view name) const;

    ObjectHandle Handle() const { return handle_; }
    SceneId Scene() const { return scene_; }
    Engine& GetEngine() const { return engine_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = T::template Make<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // The component of type T on this very object.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = ComponentAs<T>(*c)) return t;
        return nullptr;
    }
    // The first T on this object or, depth first, its descendants.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children_)
            if (T* found = child->GetComponentInChildren<T>()) return found;
        return nullptr;
    }
    // Every T on this object and its descendants, appended to `out`.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (T* t = ComponentAs<T>(*c)) out.push_back(t);
        for (GameObject* child : children_) child->GetComponentsInChildren(out);
    }
    const BlockVector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Path of names from the scene root, "Canvas/Joystick"; used in fault messages.
    std::string Path() const;

private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);
    void DetachFromParent();

    Engine& engine_;
    ObjectHandle handle_;
    SceneId scene_;
    std::string name_;
    std::string tag_{kUntagged};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // kept by the Engine
    bool removalPending_ = false;
    bool unhooked_ = false;  // removed; freed at the end of the removal
    GameObject* parent_ = nullptr;
    // Its place among the listed objects of its tag (the Engine's tag chains), in creation order.
    uint32_t tagChain_ = 0;  // its tag's chain; the first is kUntagged's
    bool chained_ = false;   // listed: in the chain
    GameObject* prevTagged_ = nullptr;
    GameObject* nextTagged_ = nullptr;
    BlockVector<GameObject*> children_;
    BlockVector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
