#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Registry;
struct ComponentType;

// A component as written in a content file, checked against the registry.
struct ComponentProto {
    const ComponentType* type = nullptr;
    nlohmann::json fields;  // the field values, by field name
};

// An object as written in a content file. An instance of a template keeps the
// template's name; its own fields override the template root's, and its
// components and children are added to it.
struct ObjectProto {
    // Which of the optional keys the file gives; a template instance overrides only those.
    enum Given : uint8_t { kTag = 1, kLayer = 2, kActive = 4, kPosition = 8, kRotation = 16, kScale = 32 };
    uint8_t given = 0;
    std::string name;
    std::string path;  // names from the file's root, "Canvas/Joystick"
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::string templateName;  // set when the object is an instance of a template
    std::vector<ComponentProto> components;
    std::vector<ObjectProto> children;
};

// A parsed and checked scene or template file.
struct Prototype {
    std::string file;  // path relative to the content folder, for messages
    std::vector<ObjectProto> roots;
    std::vector<std::string> templates;  // of which its objects are instances, in file order
};

// Why `name` cannot name a template file (it leaves the templates folder), or nothing.
std::optional<std::string> TemplateNameProblem(const std::string& name);

// One problem found in content: where it is and what is wrong.
struct ContentError {
    std::string file;
    std::string objectPath;  // "Canvas/Joystick"; empty for file-level errors
    std::string field;       // "Control.joystick"; empty when not about a field
    std::string message;
    std::string ToString() const;
};

// Reads, checks and caches the scene and template files of a content folder:
//   <dir>/build.json          the build list of scenes, index 0 the launch scene
//   <dir>/scenes/<Name>.json  scenes
//   <dir>/templates/<Name>.json  templates (one root object)
class ContentLibrary {
public:
    ContentLibrary(const Registry& registry, std::string dir);

    const std::string& Dir() const { return dir_; }
    // The scene names of the build list; empty plus an error when it cannot be read.
    const std::vector<std::string>& BuildList();
    // A checked scene or template, or null with the errors filled in. A template
    // that includes itself, directly or through others, is refused.
    const Prototype* Scene(const std::string& name, std::vector<ContentError>& errors);
    const Prototype* Template(const std::string& name, std::vector<ContentError>& errors);
    bool TemplateExists(const std::string& name) const;
    // Every scene and template read so far and checked clean, by path relative to the folder.
    const std::map<std::string, std::unique_ptr<Prototype>>& Loaded() const { return cache_; }

    // A scene read and checked off the cache, for a background load: Prepare
    // touches nothing shared, so it may run on a loader thread; Adopt (on the
    // frame's thread) caches the result, or reports its errors.
    struct Prepared {
        std::string file;
        std::unique_ptr<Prototype> prototype;
        std::vector<ContentError> errors;
        std::vector<std::pair<ContentError, std::vector<std::string>>> required;
    };
    Prepared PrepareScene(const std::string& name) const;
    const Prototype* Adopt(Prepared prepared, std::vector<ContentError>& errors);
    // Checks every scene and template of the folder and the build list.
    std::vector<ContentError> CheckAll();

private:
    // A file some field value needs, with where the value stands.
    struct Requirement {
        ContentError where;
        std::vector<std::string> candidates;
    };
    const Prototype* Load(const std::string& relativePath, bool isTemplate, std::vector<ContentError>& errors);
    // The chain by which template `name` includes itself ("A -> B -> A"), or empty.
    std::string SelfInclusion(const std::string& name);
    bool Reaches(const std::string& from, const std::string& target, std::vector<std::string>& chain,
                 std::set<std::string>& seen);
    Prepared Read(const std::string& relativePath, bool isTemplate) const;

    const Registry& registry_;
    std::string dir_;
    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
    std::map<std::string, std::unique_ptr<Prototype>> cache_;
    std::map<std::string, const Prototype*, std::less<>> checkedTemplates_;  // by name, once found sound
    std::vector<Requirement> requirements_;
};

}  // namespace engine
