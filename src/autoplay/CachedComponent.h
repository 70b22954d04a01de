#pragma once
#include "engine/core/GameObject.h"

namespace autoplay {

// The component T of the object asked about, looked for again only when that is another
// object: an object's components are all made with it, and its handle is its own for life.
template <class T>
class CachedComponent {
public:
    T* Of(const engine::GameObject* object) {
        if (!object) return nullptr;
        if (!(object->Handle() == handle_)) {
            handle_ = object->Handle();
            component_ = object->GetComponent<T>();
        }
        return component_;
    }

private:
    engine::ObjectHandle handle_;
    T* component_ = nullptr;
};

}  // namespace autoplay
