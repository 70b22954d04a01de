#include "engine/core/CallOperation.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
const ComponentType::Operation* FindOperation(const Registry& registry, std::string_view type,
                                              std::string_view operation) {
    const ComponentType* registered = registry.Find(type);
    if (!registered) return nullptr;
    auto found = registered->operations.find(operation);
    return found == registered->operations.end() ? nullptr : &found->second;
}
}  // namespace

Component* NeedByName(const Component& caller, GameObject& object, std::string_view type) {
    Component* found = caller.engine().GetRegistry().ComponentOn(object, type);
    if (!found) caller.Fault("object " + object.Path() + " has no " + std::string(type));
    return found;
}

bool CallOperation(const Component& caller, GameObject& object, std::string_view type, std::string_view operation,
                   const OpArg& arg) {
    const Registry& registry = caller.engine().GetRegistry();
    const ComponentType::Operation* op = FindOperation(registry, type, operation);
    if (!op) {
        caller.Fault(std::string(type) + " has no operation '" + std::string(operation) + "'");
        return false;
    }
    Component* receiver = NeedByName(caller, object, type);
    if (!receiver) return false;
    (*op)(*receiver, arg);
    return true;
}

}  // namespace engine
