#pragma once
#include <string_view>

#include "engine/core/Registry.h"

namespace engine {

// How game code reaches a component of a folder above its own, on the object it
// found: by the names content uses to bind a button to it.

// The component registered as `type` on `object`, or null after a content fault of `caller`.
Component* NeedByName(const Component& caller, GameObject& object, std::string_view type);

// Calls operation `operation` of the `type` component on `object`. An object
// without that component, or a type without that operation, is a content fault
// of `caller`; returns whether the operation ran.
bool CallOperation(const Component& caller, GameObject& object, std::string_view type, std::string_view operation,
                   const OpArg& arg = {});

}  // namespace engine
