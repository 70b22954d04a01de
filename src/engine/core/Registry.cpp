/*
 * Decodes JSON into component fields and finds components by their registered type name. The field
 * readers that TypeBuilder stores call these codecs, which return an error text or nothing and ask
 * the FieldContext about objects and templates. Lookups combine two tables, types by name and
 * names by class slot, which can disagree once a class is registered twice.
 */
#include "engine/core/Registry.h"

#include <sstream>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Transform.h"

namespace engine {

std::optional<std::string> FieldCodec<int>::Read(const nlohmann::json& j, int& out, FieldContext&) {
    auto value = AsInt(j);
    if (!value) return std::string("expected an integer from -2147483648 to 2147483647");
    out = *value;
    return std::nullopt;
}

std::optional<std::string> FieldCodec<float>::Read(const nlohmann::json& j, float& out, FieldContext&) {
    auto value = AsFloat(j);
    if (!value) return std::string("expected a number (at most 3.4e38 either way)");
    out = *value;
    return std::nullopt;
}

// The bounds are captured by value because the check outlives this call. NaN fails both
// comparisons and is reported as out of range.
FieldCheck<float> InRange(float min, float max) {
    return [min, max](const float& value) -> std::optional<std::string> {
        if (value >= min && value <= max) return std::nullopt;
        std::ostringstream text;
        text << "expected a number from " << min << " to " << max;
        return text.str();
    };
}

// `out` must have room for `count` floats in a row; the vector codecs pass the address of x. Items
// are stored as they are read, so [1, 2, "a"] fails with the first two already overwritten.
std::optional<std::string> ReadNumbers(const nlohmann::json& j, float* out, int count) {
    auto expected = [count] {
        return "expected a list of " + std::to_string(count) + " numbers (at most 3.4e38 either way)";
    };
    if (!j.is_array() || j.size() != size_t(count)) return expected();
    for (int i = 0; i < count; ++i) {
        auto value = AsFloat(j[size_t(i)]);
        if (!value) return expected();
        out[i] = *value;
    }
    return std::nullopt;
}

std::optional<std::string> FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& out, FieldContext&) {
    // Read into a local first, so a failed read leaves `out` as it was.
    glm::vec3 degrees;
    if (auto error = ReadNumbers(j, &degrees.x, 3)) return std::string("expected a rotation [x, y, z] in degrees");
    out = EulerDegrees(degrees);
    return std::nullopt;
}

std::optional<std::string> FieldCodec<ObjectRef>::Read(const nlohmann::json& j, ObjectRef& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = ObjectRef{};
        return std::nullopt;
    }
    if (!j.is_string()) return std::string("expected an object path of the same file, or null");
    std::string error;
    auto handle = ctx.ResolveObject(j.get_ref<const std::string&>(), error);
    if (!handle) return error;
    out.handle = *handle;
    // The engine is null while content is only being checked; get() then gives null even though
    // the handle is set.
    out.engine = ctx.GetEngine();
    return std::nullopt;
}

std::optional<std::string> FieldCodec<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx) {
    if (!j.is_string()) return std::string("expected a template name");
    if (auto problem = TemplateNameProblem(j.get<std::string>())) return problem;
    if (!ctx.TemplateExists(j.get<std::string>())) return "no template named '" + j.get<std::string>() + "'";
    out.name = j.get<std::string>();
    // Reported only once the name is well formed and known to exist, so the context never hears of
    // a refused one.
    ctx.WillInstantiate(out.name);
    return std::nullopt;
}

const ComponentType* Registry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// The view points into the stored name, so it must not be kept across a later Add(), which may
// resize the table or rename the slot.
std::string_view Registry::NameOf(size_t typeSlot) const {
    if (typeSlot >= namesBySlot_.size() || namesBySlot_[typeSlot].empty()) return "Component";
    return namesBySlot_[typeSlot];
}

Component* Registry::ComponentOn(const GameObject& object, std::string_view typeName) const {
    const ComponentType* type = Find(typeName);
    return type ? ComponentOn(object, *type) : nullptr;
}

// If one class is added as "A" and then as "B", its slot is named "B": asking for "A" gives null,
// while "B" finds the component.
Component* Registry::ComponentOn(const GameObject& object, const ComponentType& type) const {
    // The class registered under the name, if that name is still the class's own.
    if (NameOf(type.slot) != type.name) return nullptr;
    for (const auto& c : object.Components())
        if (c->MadeAs() == type.slot) return c.get();
    return nullptr;
}

GameObject* ObjectRef::get() const { return engine ? engine->Resolve(handle) : nullptr; }

// Assigning null clears both members, so get() gives null without asking an engine.
void ObjectRef::operator=(GameObject* object) {
    handle = object ? object->Handle() : ObjectHandle{};
    engine = object ? &object->GetEngine() : nullptr;
}

}  // namespace engine
