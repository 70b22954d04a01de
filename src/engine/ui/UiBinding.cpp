/*
 * Reads a control's binding from content and later calls the operation it names. Read builds the
 * binding from JSON and, when there is an engine, has Check compare its names with the registry.
 * Invoke runs the same Check at the time of the event, because the target is looked up afresh on
 * each call, and reports a failure as a fault of the calling component.
 */
#include "engine/ui/UiBinding.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"

namespace engine {

namespace {

std::optional<std::string> ReadArg(const nlohmann::json& j, OpArg& out) {
    // The integer reading comes before the float one, so AsFloat sees just the numbers AsInt turns
    // down.
    if (j.is_boolean()) out = j.get<bool>();
    else if (auto i = AsInt(j)) out = *i;
    else if (auto f = AsFloat(j)) out = *f;
    else if (j.is_string()) out = j.get<std::string>();
    else return std::string("arg: expected a boolean, number (at most 3.4e38 either way) or string");
    return std::nullopt;
}

// Checks that the bound component and operation exist; an error text when not.
std::optional<std::string> Check(const UiBinding& b, const Registry& registry) {
    const ComponentType* type = registry.Find(b.component);
    if (!type) return "no component type '" + b.component + "'";
    if (!type->operations.count(b.operation))
        return b.component + " has no operation '" + b.operation + "'";
    // A target that resolves to no object passes here; Invoke tests for that case itself.
    GameObject* object = b.target.get();
    if (object && !registry.ComponentOn(*object, b.component))
        return object->Path().insert(0, 1, '\'') + "' has no " + b.component;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FieldCodec<UiBinding>::Read(const nlohmann::json& j, UiBinding& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = UiBinding{};
        return std::nullopt;
    }
    if (!j.is_object()) return std::string("expected ") + kKind;
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation" && key != "arg")
            return "unknown binding key '" + key + "'";
    for (const char* key : {"target", "component", "operation"})
        if (!j.contains(key) || !j[key].is_string()) return std::string(key) + ": expected a string";
    // Filled aside and moved to `out` at the end, so a failed read leaves the old binding as it
    // was.
    UiBinding binding;
    if (auto error = FieldCodec<ObjectRef>::Read(j["target"], binding.target, ctx)) return "target: " + *error;
    binding.component = j["component"].get<std::string>();
    binding.operation = j["operation"].get<std::string>();
    if (j.contains("arg"))
        if (auto error = ReadArg(j["arg"], binding.arg)) return error;
    // Names can be checked once the objects exist (not while only checking the file).
    if (Engine* engine = ctx.GetEngine())
        if (auto error = Check(binding, engine->GetRegistry())) return error;
    out = std::move(binding);
    return std::nullopt;
}

void UiBinding::Invoke(const Component& caller, std::string_view event, const OpArg& value) const {
    if (!Bound()) return;
    auto where = [&] { return std::string(event) + " (" + component + "." + operation + "): "; };
    GameObject* object = target.get();
    if (!object) return caller.Fault(where() + "the target object is gone");
    const Registry& registry = caller.engine().GetRegistry();
    // Once this passes, the type, the receiver and the operation are all known to exist, so the
    // three lookups below need no tests of their own.
    if (auto error = Check(*this, registry)) return caller.Fault(where() + *error);
    Component* receiver = registry.ComponentOn(*object, component);
    const auto& op = registry.Find(component)->operations.at(operation);
    // An arg set in content wins: with 2.0 there, a slider at 0.7 still passes 2.0.
    op(*receiver, std::holds_alternative<std::monostate>(arg) ? value : arg);
}

}  // namespace engine
