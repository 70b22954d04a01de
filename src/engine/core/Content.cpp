/*
 * Reads scene and template files from the content folder, checks them and keeps the accepted ones
 * as prototypes. Read turns one file into a Prepared without touching the caches, with a
 * FileParser checking its keys, value ranges and component fields. Adopt then takes in the errors,
 * the required files and the prototype; Load does both steps unless the file is already cached.
 * Template adds a search for templates that include themselves, and CheckAll loads both folders
 * before it looks for the files that fields asked for. A prototype is handed out only when its
 * file was read without an error.
 */
#include "engine/core/Content.h"

#include <filesystem>
#include <set>

#include "engine/core/JsonText.h"
#include "engine/core/Registry.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

// Empty parts are left out, so a fault of the whole file reads "scenes/a.json: message" and one of
// a field reads "scenes/a.json: object 'Root/Door': field 'layer': a layer is 0 to 31".
std::string ContentError::ToString() const {
    std::string out = file;
    if (!objectPath.empty()) out += ": object '" + objectPath + "'";
    if (!field.empty()) out += ": field '" + field + "'";
    return out + ": " + message;
}

std::optional<std::string> TemplateNameProblem(const std::string& name) {
    // The name becomes part of a path under templates/, so either kind of slash could lead to
    // another folder. An empty name passes here; TemplateExists refuses it itself.
    if (name.find_first_of("/\\") == std::string::npos) return std::nullopt;
    return "template name '" + name + "' leaves the templates folder";
}

namespace {

// The templates that a tree of objects is made of, in file order.
void CollectTemplates(const ObjectProto& proto, std::vector<std::string>& out) {
    // A parent's template comes before those of its children, and one used twice is listed twice;
    // Reaches skips the repeats.
    if (!proto.templateName.empty()) out.push_back(proto.templateName);
    for (const ObjectProto& child : proto.children) CollectTemplates(child, out);
}

const std::set<std::string, std::less<>> kObjectKeys = {"name",  "tag",      "layer",      "active",  "position",
                                                        "rotation", "scale", "components", "children", "template"};

// Where a field value stands, and the files such values need.
struct FieldSite {
    // Its message stays empty until CheckAll finds that none of the candidate files exists.
    ContentError where;
    std::vector<std::pair<ContentError, std::vector<std::string>>>* required = nullptr;
};

// Checks field values against the object paths that one file defines.
class CheckContext : public FieldContext {
public:
    CheckContext(const std::multiset<std::string>& paths, const ContentLibrary& library, FieldSite site = {})
        : paths_(paths), library_(library), site_(std::move(site)) {}
    // Only component fields are read with a list to fill; for the object's own keys `required` is
    // null and no files are gathered.
    bool ChecksFiles() const override { return site_.required != nullptr; }
    void RequireFile(std::vector<std::string> candidates) override {
        if (site_.required) site_.required->emplace_back(site_.where, std::move(candidates));
    }
    std::optional<ObjectHandle> ResolveObject(const std::string& path, std::string& error) override {
        size_t n = paths_.count(path);
        // The handle is empty because no object exists while a file is checked; the answer only
        // says that the path is unique. Two siblings named "Door" under "Hall" give "Hall/Door" a
        // count of 2, and a reference to it is refused as ambiguous.
        if (n == 1) return ObjectHandle{};
        error = n == 0 ? "no object '" + path + "' in this file" : "'" + path + "' names more than one object";
        return std::nullopt;
    }
    bool TemplateExists(const std::string& name) override { return library_.TemplateExists(name); }

private:
    const std::multiset<std::string>& paths_;
    const ContentLibrary& library_;
    FieldSite site_;
};

// Larger scene and template files are refused unread.
constexpr size_t kMaxContentFileBytes = 16u << 20;
// Object poses beyond these leave every shape the engine builds from them unusable.
constexpr float kMaxPosition = 100000.0f;
constexpr float kMaxScale = 1000.0f;

// The bound itself is allowed and the sign is ignored: a scale of -1000 on one axis passes, -1001
// does not.
bool Within(const glm::vec3& v, float bound) { return glm::all(glm::lessThanEqual(glm::abs(v), glm::vec3(bound))); }

bool Exists(const fs::path& path) {
    std::error_code ec;  // a name too long for the system is no file either
    return fs::exists(path, ec);
}

// Checks one file and builds its prototype. It holds references to the registry, the library and
// the error list, so it must not outlive them, and it serves a single file because paths and the
// error count add up.
class FileParser {
public:
    FileParser(const Registry& registry, const ContentLibrary& library, std::string file,
               std::vector<ContentError>& errors)
        : registry_(registry), library_(library), file_(std::move(file)), errors_(errors) {}

    // The files that the file's field values need, each with where it was asked for.
    std::vector<std::pair<ContentError, std::vector<std::string>>> required_;

    bool Parse(const json& root, Prototype& out) {
        if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
            Error("", "", "expected an object with a list \"objects\"");
            return false;
        }
        // All paths are gathered before any object is read, so a field may refer to an object that
        // stands later in the file.
        for (const json& o : root["objects"]) CollectPaths(o, "");
        for (const json& o : root["objects"]) {
            ObjectProto proto;
            if (ReadObject(o, "", proto)) out.roots.push_back(std::move(proto));
        }
        // `out` may be partly filled when this is false; Read then drops it.
        return errorCount_ == 0;
    }

private:
    void Error(const std::string& path, const std::string& field, const std::string& message) {
        errors_.push_back({file_, path, field, message});
        ++errorCount_;
    }

    static std::string Join(const std::string& prefix, const std::string& name) {
        return prefix.empty() ? name : prefix + "/" + name;
    }

    void CollectPaths(const json& o, const std::string& prefix) {
        // An object without a usable name is passed over silently, children included, because
        // ReadObject reports it in the second pass.
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) return;
        std::string path = Join(prefix, o["name"].get<std::string>());
        paths_.insert(path);
        if (o.contains("children") && o["children"].is_array())
            for (const json& c : o["children"]) CollectPaths(c, path);
    }

    template <class T>
    bool ReadValue(const json& o, const char* key, T& out, const std::string& path) {
        // A missing key counts as success and leaves the default in `out`, so the range checks of
        // the callers then run on that default.
        if (!o.contains(key)) return true;
        CheckContext ctx(paths_, library_);
        if (auto error = FieldCodec<T>::Read(o[key], out, ctx)) {
            Error(path, key, *error);
            return false;
        }
        return true;
    }

    // Returns false only when the object has no usable name, since nothing below it could then be
    // given a path. Other faults are recorded and reading goes on, so one run lists as many of
    // them as it can; the error count still makes Parse refuse the file.
    bool ReadObject(const json& o, const std::string& prefix, ObjectProto& proto) {
        if (!o.is_object()) {
            Error(prefix, "", "expected an object");
            return false;
        }
        if (!o.contains("name") || !o["name"].is_string()) {
            Error(prefix, "name", "every object needs a name (a string)");
            return false;
        }
        proto.name = o["name"].get<std::string>();
        proto.path = Join(prefix, proto.name);
        const std::string& path = proto.path;
        for (auto& [key, value] : o.items())
            if (!kObjectKeys.count(key)) Error(path, key, "unknown object key");
        if (o.contains("template")) {
            const json& name = o["template"];
            // A name that is not a string skips the slash check, which needs a string, and is
            // reported by the next branch instead.
            if (auto problem = name.is_string() ? TemplateNameProblem(name.get<std::string>()) : std::nullopt)
                Error(path, "template", *problem);
            else if (!name.is_string() || !library_.TemplateExists(name.get<std::string>()))
                Error(path, "template", "no template named " + name.dump());
            else
                proto.templateName = name.get<std::string>();
        }
        ReadValue(o, "tag", proto.tag, path);
        ReadValue(o, "active", proto.active, path);
        // The range is checked only on a value that could be read, so a malformed one gives a
        // single error.
        if (ReadValue(o, "position", proto.position, path) && !Within(proto.position, kMaxPosition))
            Error(path, "position", "a position is within 100000 of the origin on every axis");
        ReadValue(o, "rotation", proto.rotation, path);
        if (ReadValue(o, "scale", proto.scale, path) && !Within(proto.scale, kMaxScale))
            Error(path, "scale", "a scale is at most 1000 on every axis");
        if (ReadValue(o, "layer", proto.layer, path) && (proto.layer < 0 || proto.layer > 31))
            Error(path, "layer", "a layer is 0 to 31");
        const std::pair<const char*, ObjectProto::Given> keys[] = {
            {"tag", ObjectProto::kTag},           {"layer", ObjectProto::kLayer},
            {"active", ObjectProto::kActive},     {"position", ObjectProto::kPosition},
            {"rotation", ObjectProto::kRotation}, {"scale", ObjectProto::kScale}};
        // The bits record that a key was written, not what it holds: "active": true sets kActive
        // even if that equals the default.
        for (const auto& [key, bit] : keys)
            if (o.contains(key)) proto.given |= bit;
        if (o.contains("components")) ReadComponents(o["components"], path, proto);
        if (o.contains("children")) {
            if (!o["children"].is_array()) {
                Error(path, "children", "expected a list of objects");
            } else {
                for (const json& c : o["children"]) {
                    ObjectProto child;
                    if (ReadObject(c, path, child)) proto.children.push_back(std::move(child));
                }
            }
        }
        return true;
    }

    void ReadComponents(const json& list, const std::string& path, ObjectProto& proto) {
        if (!list.is_array()) {
            Error(path, "components", "expected a list of components");
            return;
        }
        for (const json& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Error(path, "components", "every component needs a \"type\" (a string)");
                continue;
            }
            std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = registry_.Find(typeName);
            if (!type) {
                Error(path, typeName, "unknown component type");
                continue;
            }
            ComponentProto component{type, json::object()};
            // A throwaway component for the field readers to write into, so that values are
            // checked by the code that knows their types. It is attached to no object and goes
            // away at the end of the round.
            auto probe = type->create();
            for (auto& [key, value] : c.items()) {
                if (key == "type") continue;
                std::string where = typeName + "." + key;
                auto field = type->fields.find(key);
                if (field == type->fields.end()) {
                    Error(path, where, "unknown field");
                    continue;
                }
                // The message is left empty because this site is only kept for files the field
                // requires; a value that fails is reported with its own error below.
                CheckContext ctx(paths_, library_, {{file_, path, where, ""}, &required_});
                if (auto error = field->second(*probe, value, ctx)) {
                    Error(path, where, *error);
                    continue;
                }
                // What is kept is the JSON value itself, not the decoded one in the probe, and
                // only after the reader accepted it.
                component.fields[key] = value;
            }
            proto.components.push_back(std::move(component));
        }
    }

    const Registry& registry_;
    const ContentLibrary& library_;
    std::string file_;
    std::vector<ContentError>& errors_;
    std::multiset<std::string> paths_;
    int errorCount_ = 0;
};

}  // namespace

ContentLibrary::ContentLibrary(const Registry& registry, std::string dir) : registry_(registry), dir_(std::move(dir)) {}

const std::vector<std::string>& ContentLibrary::BuildList() {
    if (buildListRead_) return buildList_;
    // Set before the read, so a missing or broken build.json is tried once and then stays an empty
    // list. The error text is dropped here; CheckAll reports the empty list.
    buildListRead_ = true;
    std::string error;
    auto text = ReadTextFile((fs::path(dir_) / "build.json").string(), kMaxContentFileBytes, error);
    auto parsed = text ? ParseJsonText(*text, error) : std::nullopt;
    if (!parsed) return buildList_;
    const json& j = *parsed;
    if (j.is_object() && j.contains("scenes") && j["scenes"].is_array())
        for (const json& s : j["scenes"])
            if (s.is_string()) buildList_.push_back(s.get<std::string>());
    return buildList_;
}

bool ContentLibrary::TemplateExists(const std::string& name) const {
    // The name is checked before the path is built. Only the file's presence counts: a template
    // that exists but is broken passes here and reports its errors when it is loaded.
    return !name.empty() && !TemplateNameProblem(name) && Exists(fs::path(dir_) / "templates" / (name + ".json"));
}

const Prototype* ContentLibrary::Scene(const std::string& name, std::vector<ContentError>& errors) {
    return Load("scenes/" + name + ".json", false, errors);
}

const Prototype* ContentLibrary::Template(const std::string& name, std::vector<ContentError>& errors) {
    // Only templates that passed are remembered here, so asking again for a refused one repeats
    // its error.
    if (auto it = checkedTemplates_.find(name); it != checkedTemplates_.end()) return it->second;
    std::string file = "templates/" + name + ".json";
    // This comes before Load so that a name with a slash never opens a file.
    if (auto problem = TemplateNameProblem(name)) {
        errors.push_back({file, "", "", *problem});
        return nullptr;
    }
    const Prototype* prototype = Load(file, true, errors);
    if (!prototype) return nullptr;
    // Load has already cached the prototype by now, so the loop search finds it there instead of
    // reading it again.
    std::string chain = SelfInclusion(name);
    if (chain.empty()) return checkedTemplates_.emplace(name, prototype).first->second;
    errors.push_back({file, "", "", "template includes itself: " + chain});
    return nullptr;
}

std::string ContentLibrary::SelfInclusion(const std::string& name) {
    // The chain starts with the name itself: if a includes b and b includes a, Reaches adds b and
    // then a, and the text is "a -> b -> a".
    std::vector<std::string> chain = {name};
    std::set<std::string> seen;
    if (!Reaches(name, name, chain, seen)) return {};
    std::string text = chain.front();
    for (size_t i = 1; i < chain.size(); ++i) text += " -> " + chain[i];
    return text;
}

// Depth first through the templates `from` includes; `chain` ends with `target` when found.
bool ContentLibrary::Reaches(const std::string& from, const std::string& target, std::vector<std::string>& chain,
                             std::set<std::string>& seen) {
    std::vector<ContentError> ignored;  // a broken file reports its own errors
    const Prototype* prototype = Load("templates/" + from + ".json", true, ignored);
    // A failed file is not cached, so swallowing its errors here loses nothing: the next Load
    // reads it again and reports them.
    if (!prototype) return false;
    for (const std::string& included : prototype->templates) {
        chain.push_back(included);
        if (included == target) return true;
        // `seen` lets each template be entered once, which also ends the walk when it meets a loop
        // that does not pass through `target`.
        if (seen.insert(included).second && Reaches(included, target, chain, seen)) return true;
        // A dead end is taken off again, so the chain holds only the path being followed.
        chain.pop_back();
    }
    return false;
}

const Prototype* ContentLibrary::Load(const std::string& relativePath, bool isTemplate,
                                      std::vector<ContentError>& errors) {
    // A cached file was accepted before, so a hit adds no errors.
    if (auto it = cache_.find(relativePath); it != cache_.end()) return it->second.get();
    return Adopt(Read(relativePath, isTemplate), errors);
}

ContentLibrary::Prepared ContentLibrary::PrepareScene(const std::string& name) const {
    // Reads the file even if it is cached and changes nothing in the library; the result counts
    // only once it is passed to Adopt.
    return Read("scenes/" + name + ".json", false);
}

const Prototype* ContentLibrary::Adopt(Prepared prepared, std::vector<ContentError>& errors) {
    // If the file was cached in the meantime, the earlier prototype wins and the prepared one is
    // dropped, so pointers already handed out stay valid and its requirements are not added twice.
    if (auto it = cache_.find(prepared.file); it != cache_.end()) return it->second.get();
    errors.insert(errors.end(), prepared.errors.begin(), prepared.errors.end());
    if (!prepared.prototype) return nullptr;
    for (auto& [where, candidates] : prepared.required) requirements_.push_back({where, std::move(candidates)});
    // The cache owns each prototype through a pointer of its own, so its address holds while the
    // cache grows; Reaches depends on this, as it loads more files while walking a prototype's
    // list.
    return cache_.emplace(prepared.file, std::move(prepared.prototype)).first->second.get();
}

ContentLibrary::Prepared ContentLibrary::Read(const std::string& relativePath, bool isTemplate) const {
    Prepared out;
    out.file = relativePath;
    std::string error;
    auto text = ReadTextFile((fs::path(dir_) / relativePath).string(), kMaxContentFileBytes, error);
    // Both steps share `error`: if the text could not be read, parsing is skipped and the reader's
    // message remains.
    auto root = text ? ParseJsonText(*text, error) : std::nullopt;
    if (!root) {
        out.errors.push_back({relativePath, "", "", error});
        return out;
    }
    auto prototype = std::make_unique<Prototype>();
    prototype->file = relativePath;
    FileParser parser(registry_, *this, relativePath, out.errors);
    if (!parser.Parse(*root, *prototype)) return out;
    for (const ObjectProto& o : prototype->roots) CollectTemplates(o, prototype->templates);
    if (isTemplate && prototype->roots.size() != 1) {
        out.errors.push_back({relativePath, "", "", "a template has exactly one root object"});
        return out;
    }
    out.required = std::move(parser.required_);
    // Set last, so a null prototype tells Adopt that the file was refused.
    out.prototype = std::move(prototype);
    return out;
}

// Loading comes first because it fills `requirements_`; the search for required files after it
// would otherwise miss what the fields ask for.
std::vector<ContentError> ContentLibrary::CheckAll() {
    std::vector<ContentError> errors;
    if (BuildList().empty()) errors.push_back({"build.json", "", "", "missing, unreadable or without scenes"});
    for (const std::string& scene : BuildList())
        if (!Exists(fs::path(dir_) / "scenes" / (scene + ".json")))
            errors.push_back({"build.json", "", "", "lists scene '" + scene + "', which has no file"});
    for (const char* folder : {"scenes", "templates"}) {
        fs::path dir = fs::path(dir_) / folder;
        std::error_code ec;
        std::vector<fs::path> files;
        // With the error code, a missing folder ends the loop instead of throwing, and counts as
        // having no files.
        for (auto entry = fs::directory_iterator(dir, ec); !ec && entry != fs::directory_iterator(); entry.increment(ec))
            if (entry->path().extension() == ".json") files.push_back(entry->path());
        // Directory order is unspecified; sorting keeps the report in the same order from run to
        // run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            // The first letter tells "templates" from "scenes". Templates go through Template for
            // its self-inclusion check, by stem because it adds ".json" itself.
            if (folder[0] == 't') Template(f.stem().string(), errors);
            else Load(std::string(folder) + "/" + f.filename().string(), false, errors);
        }
    }
    for (const Requirement& r : requirements_) {
        // One existing candidate is enough. With none, the message names them all, as in "no file
        // a.png or a.jpg".
        bool found = std::any_of(r.candidates.begin(), r.candidates.end(),
                                 [&](const std::string& c) { return Exists(fs::path(dir_) / c); });
        if (found) continue;
        ContentError e = r.where;
        e.message = "no file " + r.candidates.front();
        for (size_t i = 1; i < r.candidates.size(); ++i) e.message += " or " + r.candidates[i];
        errors.push_back(std::move(e));
    }
    // The registered checks run last, when every file that could be accepted is already cached.
    for (const auto& check : registry_.ContentChecks()) check(*this, errors);
    return errors;
}

}  // namespace engine
