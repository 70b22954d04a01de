#pragma once
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class Engine;
class GameObject;

// A content field that refers to an object of the same scene file. It holds a
// handle, so it resolves to null once the object is removed.
struct ObjectRef {
    ObjectHandle handle;
    Engine* engine = nullptr;
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void operator=(GameObject* object);
};

// A content field naming a template under content/templates (without ".json").
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

}  // namespace engine
