/*
 * Resolves component types and operations by name through the registry, so a caller can use a
 * component whose class it does not know; a lookup that fails is reported as a fault of the
 * caller.
 */
#include "engine/core/CallOperation.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
const ComponentType::Operation* FindOperation(const ComponentType* type, std::string_view operation) {
    if (!type) return nullptr;
    auto found = type->operations.find(operation);
    return found == type->operations.end() ? nullptr : &found->second;
}

Component* Need(const Component& caller, GameObject& object, std::string_view typeName, Component* found) {
    // The null is passed on after the fault, so callers still have to test the result.
    if (!found) caller.Fault("object " + object.Path() + " has no " + std::string(typeName));
    return found;
}
}  // namespace

Component* NeedByName(const Component& caller, GameObject& object, std::string_view type) {
    return Need(caller, object, type, caller.engine().GetRegistry().ComponentOn(object, type));
}

bool CallOperation(const Component& caller, GameObject& object, std::string_view type, std::string_view operation,
                   const OpArg& arg) {
    const Registry& registry = caller.engine().GetRegistry();
    const ComponentType* registered = registry.Find(type);
    const ComponentType::Operation* op = FindOperation(registered, operation);
    // An unknown type ends here too, since FindOperation turns its null into a null operation; the
    // dereference of `registered` below relies on that.
    if (!op) {
        caller.Fault(std::string(type) + " has no operation '" + std::string(operation) + "'");
        return false;
    }
    Component* receiver = Need(caller, object, type, registry.ComponentOn(object, *registered));
    if (!receiver) return false;
    (*op)(*receiver, arg);
    return true;
}

}  // namespace engine
