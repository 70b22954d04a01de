/*
 * Keeps the parent and child links of the object tree and tells the engine of changes of tag,
 * activity, parent or component. Activity, parent and component changes are stored before they are
 * reported, so the engine works from the new state. SetActive and SetParent return early,
 * reporting nothing, when the value is already the one asked for.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, ObjectHandle handle, SceneId scene, std::string name)
    : engine_(engine), handle_(handle), scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetTag(std::string tag) { engine_.Retag(*this, std::move(tag)); }

bool GameObject::ActiveInHierarchy() const { return activeInHierarchy_; }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_.OnActivationChanged(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    // Read before the links change, because a world pose depends on the parent the object hangs
    // under.
    glm::vec3 position = transform.Position();
    glm::quat rotation = transform.Rotation();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    engine_.reparentings_++;
    if (keepWorldPose) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
    }
    engine_.OnActivationChanged(*this);
}

void GameObject::DetachFromParent() {
    if (!parent_) return;
    // Searched from the back: a subtree is taken apart last child first.
    auto& siblings = parent_->children_;
    // base() of a reverse iterator lies one past the element found, hence the - 1: for the last of
    // three children it is end(), and end() - 1 is that child. The parent must list this object.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
    parent_ = nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* child : children_) {
        if (child->name_ == name) return child;
        if (GameObject* found = child->FindChild(name)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    engine_.OnComponentAttached(*components_.back());
}

}  // namespace engine
