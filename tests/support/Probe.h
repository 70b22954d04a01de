#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace test {

// A component that writes every lifecycle call into a shared journal, as
// "Hook:objectName", and can start routines and look things up on demand.
class Probe : public engine::Component {
public:
    static std::vector<std::string>& Journal();

    std::string lookFor;              // tag looked up in Start, result journaled
    engine::ObjectRef target;         // a reference field, for the content tests
    engine::TemplateRef spawn;        // a template field, for the content tests
    int count = 0;
    float speed = 0.0f;
    std::vector<std::string> words;

    void Awake() override { Note("Awake"); }
    void Start() override;
    void Update() override { Note("Update"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Starts a routine that waits `seconds` and then journals "Done:<label>".
    void After(double seconds, std::string label);
    void Bump() { ++count; }
    void Add(int n) { count += n; }

private:
    engine::Routine WaitThenNote(double seconds, std::string label);
    void Note(const std::string& hook);
};

void RegisterProbe(engine::Registry& registry);

}  // namespace test
