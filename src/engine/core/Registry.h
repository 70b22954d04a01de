#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InputRoles.h"
#include "engine/core/ObjectRef.h"

namespace engine {

struct ContentError;
class ContentLibrary;

// Argument of an operation bound in content (a button press, a slider value).
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;

// Context a field decoder needs: how to resolve an object path of the same file
// and whether a template exists.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Null handle plus an error message when the path names no object of the file.
    virtual std::optional<ObjectHandle> ResolveObject(const std::string& path, std::string& error) = 0;
    virtual bool TemplateExists(const std::string& name) = 0;
    // Notes that a field names template `name`, which the running game may instantiate.
    virtual void WillInstantiate(const std::string& /*name*/) {}
    // The engine that resolves handles; null while only checking.
    virtual Engine* GetEngine() { return nullptr; }
    // Whether RequireFile is heard: only a content check lists the files values need.
    virtual bool ChecksFiles() const { return false; }
    // Notes that the value needs a file of the content folder: one of `candidates`
    // (paths relative to the folder). Checked by `--check-content`; a missing file
    // at run time is the using component's content fault.
    virtual void RequireFile(std::vector<std::string> /*candidates*/) {}
};

// Reads a JSON value into a field of type T; returns an error text or nothing.
// Later engine parts add their own field types by specialising it.
template <class T>
struct FieldCodec;

#define SIMPLE_FIELD_CODEC(Type, check, expected)                                                \
    template <>                                                                                  \
    struct FieldCodec<Type> {                                                                    \
        static constexpr const char* kKind = expected;                                           \
        static std::optional<std::string> Read(const nlohmann::json& j, Type& out, FieldContext&) { \
            if (!(check)) return std::string("expected ") + expected;                            \
            out = j.get<Type>();                                                                 \
            return std::nullopt;                                                                 \
        }                                                                                        \
    };
SIMPLE_FIELD_CODEC(bool, j.is_boolean(), "a boolean")
SIMPLE_FIELD_CODEC(std::string, j.is_string(), "a string")
#undef SIMPLE_FIELD_CODEC

template <>
struct FieldCodec<int> {
    static constexpr const char* kKind = "an integer";
    static std::optional<std::string> Read(const nlohmann::json& j, int& out, FieldContext&);
};
template <>
struct FieldCodec<float> {
    static constexpr const char* kKind = "a number";
    static std::optional<std::string> Read(const nlohmann::json& j, float& out, FieldContext&);
};

std::optional<std::string> ReadNumbers(const nlohmann::json& j, float* out, int count);

template <>
struct FieldCodec<glm::vec2> {
    static constexpr const char* kKind = "a vector [x, y]";
    static std::optional<std::string> Read(const nlohmann::json& j, glm::vec2& out, FieldContext&) {
        return ReadNumbers(j, &out.x, 2);
    }
};
template <>
struct FieldCodec<glm::vec3> {
    static constexpr const char* kKind = "a vector [x, y, z]";
    static std::optional<std::string> Read(const nlohmann::json& j, glm::vec3& out, FieldContext&) {
        return ReadNumbers(j, &out.x, 3);
    }
};
template <>
struct FieldCodec<glm::vec4> {
    static constexpr const char* kKind = "a colour [r, g, b, a]";
    static std::optional<std::string> Read(const nlohmann::json& j, glm::vec4& out, FieldContext&) {
        return ReadNumbers(j, &out.x, 4);
    }
};
// Rotations are written as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static constexpr const char* kKind = "a rotation [x, y, z] in degrees";
    static std::optional<std::string> Read(const nlohmann::json& j, glm::quat& out, FieldContext&);
};
template <>
struct FieldCodec<ObjectRef> {
    static constexpr const char* kKind = "an object path of the same file";
    static std::optional<std::string> Read(const nlohmann::json& j, ObjectRef& out, FieldContext& ctx);
};
template <>
struct FieldCodec<TemplateRef> {
    static constexpr const char* kKind = "a template name";
    static std::optional<std::string> Read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx);
};
// A list of booleans (std::vector<bool> hands out proxies, not bool&).
template <class Allocator>
struct FieldCodec<std::vector<bool, Allocator>> {
    static constexpr const char* kKind = "a list of booleans";
    static std::optional<std::string> Read(const nlohmann::json& j, std::vector<bool, Allocator>& out, FieldContext&) {
        if (!j.is_array()) return std::string("expected a list of booleans");
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_boolean()) return "item " + std::to_string(i) + ": expected a boolean";
            out.push_back(j[i].get<bool>());
        }
        return std::nullopt;
    }
};
template <class T, class Allocator>
struct FieldCodec<std::vector<T, Allocator>> {
    static constexpr const char* kKind = "a list";
    static std::optional<std::string> Read(const nlohmann::json& j, std::vector<T, Allocator>& out, FieldContext& ctx) {
        if (!j.is_array()) return std::string("expected a list");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (auto error = FieldCodec<T>::Read(j[i], out[i], ctx))
                return "item " + std::to_string(i) + ": " + *error;
        return std::nullopt;
    }
};

// A check of a field value read from content: an error text or nothing.
template <class F>
using FieldCheck = std::function<std::optional<std::string>(const F&)>;
// Numbers from `min` to `max`, both included.
FieldCheck<float> InRange(float min, float max);

// How one component type is made, filled from content and driven by bindings.
struct ComponentType {
    using FieldReader = std::function<std::optional<std::string>(Component&, const nlohmann::json&, FieldContext&)>;
    using Operation = std::function<void(Component&, const OpArg&)>;

    std::string name;
    size_t slot = ~size_t(0);  // the TypeSlot of the registered class
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldReader, std::less<>> fields;
    std::map<std::string, Operation, std::less<>> operations;
};

// Fluent registration of one type: fields and bindable operations.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class F>
    TypeBuilder& Field(const std::string& name, F T::*member) {
        type_.fields[name] = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    // A field whose value must also pass `check`.
    template <class F>
    TypeBuilder& Field(const std::string& name, F T::*member, FieldCheck<F> check) {
        type_.fields[name] = [member, check](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            F& value = static_cast<T&>(c).*member;
            auto error = FieldCodec<F>::Read(j, value, ctx);
            return error ? error : check(value);
        };
        return *this;
    }
    // A string field naming a file of the content folder: `folder`/<value><extension>
    // for one of `extensions`, e.g. ("controller", &Animator::controller, "animations", {".json"}).
    TypeBuilder& FileField(const std::string& name, std::string T::*member, std::string folder,
                           std::vector<std::string> extensions) {
        type_.fields[name] = [member, folder, extensions](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            std::string& value = static_cast<T&>(c).*member;
            auto error = FieldCodec<std::string>::Read(j, value, ctx);
            if (!error && !value.empty() && ctx.ChecksFiles()) {
                std::vector<std::string> candidates;
                for (const std::string& extension : extensions) candidates.push_back(folder + "/" + value + extension);
                ctx.RequireFile(std::move(candidates));
            }
            return error;
        };
        return *this;
    }
    // An operation content can bind a button or slider to. Takes no argument
    // or one bool, int, float or string; a bound argument of another type is converted.
    TypeBuilder& Op(const std::string& name, void (T::*fn)()) {
        type_.operations[name] = [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    template <class A>
    TypeBuilder& Op(const std::string& name, void (T::*fn)(A)) {
        type_.operations[name] = [fn](Component& c, const OpArg& arg) {
            (static_cast<T&>(c).*fn)(ConvertArg<std::decay_t<A>>(arg));
        };
        return *this;
    }

private:
    template <class A>
    static A ConvertArg(const OpArg& arg) {
        if constexpr (std::is_same_v<A, std::string>) {
            auto* s = std::get_if<std::string>(&arg);
            return s ? *s : std::string();
        } else {
            return std::visit(
                [](const auto& v) -> A {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_arithmetic_v<V>) return static_cast<A>(v);
                    else return A{};
                },
                arg);
        }
    }
    ComponentType& type_;
};

// Maps component type names to C++ types, their fields and their operations,
// and holds the game's input roles.
class Registry {
public:
    // A check of content that no scene field describes (e.g. every animation
    // controller file), run by `--check-content` once every scene and template
    // is read; it appends what it finds.
    using ContentCheck = std::function<void(ContentLibrary& content, std::vector<ContentError>& errors)>;
    void AddContentCheck(ContentCheck check) { checks_.push_back(std::move(check)); }
    const std::vector<ContentCheck>& ContentChecks() const { return checks_; }

    template <class T>
    TypeBuilder<T> Add(const std::string& name) {
        auto& type = types_[name];
        type.name = name;
        type.slot = TypeSlot<T>();
        type.create = []() -> std::unique_ptr<Component> { return Component::Make<T>(); };
        if (namesBySlot_.size() <= type.slot) namesBySlot_.resize(type.slot + 1);
        namesBySlot_[type.slot] = name;
        return TypeBuilder<T>(type);
    }
    const ComponentType* Find(std::string_view name) const;
    // The name a class (by its TypeSlot) was last registered under, or "Component".
    std::string_view NameOf(size_t typeSlot) const;
    // The first component of registered type `typeName` on `object` itself, or null.
    Component* ComponentOn(const GameObject& object, std::string_view typeName) const;
    Component* ComponentOn(const GameObject& object, const ComponentType& type) const;

    InputRoles& Roles() { return roles_; }
    const InputRoles& Roles() const { return roles_; }

private:
    std::map<std::string, ComponentType, std::less<>> types_;
    std::vector<std::string> namesBySlot_;  // empty where no class was registered
    std::vector<ContentCheck> checks_;
    InputRoles roles_;
};

}  // namespace engine
