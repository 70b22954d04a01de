#pragma once
#include "engine/core/GameObject.h"

namespace mireva {

// The component T of the object asked about, looked for again only when that is another
// object or none was found: an object's components are made with it and stay as long as
// it does, and its handle is its own for life. For a lookup every frame.
template <class T>
class CachedComponent {
public:
    T* Of(const engine::GameObject* object) {
        if (!object) return nullptr;
        if (!(object->Handle() == handle_) || !component_) {
            handle_ = object->Handle();
            component_ = object->GetComponent<T>();
        }
        return component_;
    }

private:
    engine::ObjectHandle handle_;
    T* component_ = nullptr;
};

}  // namespace mireva
