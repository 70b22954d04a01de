#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchField.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace uitest {

// A receiver for bound operations: remembers what it was called with.
class Recorder : public engine::Component {
public:
    int hits = 0;
    std::vector<float> values;
    std::string said;
    void Hit() { ++hits; }
    void Take(float v) { values.push_back(v); }
    void Say(std::string s) { said = std::move(s); }
};

// A JSON object for a widget: its name, a RectTransform and the given components.
std::string WidgetJson(const std::string& name, const std::string& rect, const std::string& components = "",
                   const std::string& children = "");

// One scene holding `roots`, with a "Receiver" object carrying a Recorder,
// started on a screen of `screen` pixels with the UiSystem in place.
class UiWorld {
public:
    explicit UiWorld(const std::string& roots, glm::vec2 screen = {1280.0f, 720.0f});

    engine::Engine& E() { return world_.E(); }
    engine::Input& In() { return world_.E().GetInput(); }
    test::TestWorld& W() { return world_; }
    void Frame() { world_.Frames(1); }
    engine::GameObject& Obj(const std::string& name);
    template <class T>
    T& Get(const std::string& name) {
        T* c = Obj(name).GetComponent<T>();
        if (!c) throw std::runtime_error(name + " lacks the component");
        return *c;
    }
    Recorder& Receiver() { return Get<Recorder>("Receiver"); }
    const engine::Rect& RectOf(const std::string& name) { return Get<engine::RectTransform>(name).ScreenRect(); }
    std::span<const engine::UiDrawEntry> Drawn() { return engine::UiDrawList::Of(E()).Entries(); }

private:
    test::TestWorld world_;
};

void RegisterRecorder(engine::Registry& registry);

}  // namespace uitest
