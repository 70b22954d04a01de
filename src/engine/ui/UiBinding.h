#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/core/Registry.h"

namespace engine {

// A control's event bound in content to an operation of a component:
//   {"target": "Path/Of/Object", "component": "Menu_Game", "operation": "Pause", "arg": 2.0}
// `arg` is optional; without it the control passes its own value (a slider's float).
struct UiBinding {
    ObjectRef target;
    std::string component;
    std::string operation;
    OpArg arg;

    bool Bound() const { return !operation.empty(); }
    // Calls the operation; a target gone or lacking the component or operation is a
    // content fault of `caller` naming `event`.
    void Invoke(const Component& caller, std::string_view event, const OpArg& value = {}) const;
};

template <>
struct FieldCodec<UiBinding> {
    static constexpr const char* kKind = "a binding {target, component, operation, arg}";
    static std::optional<std::string> Read(const nlohmann::json& j, UiBinding& out, FieldContext& ctx);
};

}  // namespace engine
