/*
 * Builds a one-scene world out of JSON text: widget strings are joined into `roots`, which the
 * constructor puts beside a Receiver object before it starts the world. Afterwards objects are
 * found by name.
 */
#include "UiFixture.h"

#include <stdexcept>

#include "engine/ui/UiTypes.h"

namespace uitest {

std::string WidgetJson(const std::string& name, const std::string& rect, const std::string& components,
                   const std::string& children) {
    // `rect` supplies the members that follow the type, so it must not be empty, or a trailing
    // comma is left.
    std::string c = R"({"type": "RectTransform", )" + rect + "}";
    if (!components.empty()) c += ", " + components;
    std::string json = R"({"name": ")" + name + R"(", "components": [)" + c + "]";
    if (!children.empty()) json += R"(, "children": [)" + children + "]";
    return json + "}";
}

void RegisterRecorder(engine::Registry& registry) {
    registry.Add<Recorder>("Recorder").Op("Hit", &Recorder::Hit).Op("Take", &Recorder::Take).Op("Say", &Recorder::Say);
}

UiWorld::UiWorld(const std::string& roots, glm::vec2 screen)
    : world_({{"Main", R"({"objects": [{"name": "Receiver", "components": [{"type": "Recorder"}]}, )" + roots + "]}"}},
             {}, RegisterRecorder) {
    // Set before Start, so code that reads the screen while starting finds this size.
    world_.E().GetInput().SetScreenSize(screen);
    world_.Start();
}

engine::GameObject& UiWorld::Obj(const std::string& name) {
    for (engine::GameObject* o : E().AllObjects())
        if (o->Name() == name) return *o;
    throw std::runtime_error("no object " + name);
}

}  // namespace uitest
