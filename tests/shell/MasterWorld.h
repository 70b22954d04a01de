#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace gametest {

// A compact launch scene: the game master object "MasterOBJ" with its services
// and its four audio sources, the subtitle labels, the fader, the pause menu
// "MenuController" with its canvas, and an inactive player body whose
// controller is fed by an on-screen joystick and touch field. Sound clips
// are short tones written into the world's content folder.
// `extra` adds objects (JSON, comma-separated) to the scene.
class MasterWorld {
public:
    explicit MasterWorld(const std::string& extra = "",
                         const std::function<void(engine::Registry&)>& registerTypes = {});

    test::TestWorld& W() { return *world_; }
    engine::Engine& E() { return world_->E(); }
    engine::GameObject& Obj(const std::string& name);
    template <class T>
    T& Get(const std::string& name) {
        T* c = Obj(name).GetComponent<T>();
        if (!c) throw std::runtime_error(name + " lacks the component");
        return *c;
    }
    // Audio source number `index` of the game master object.
    engine::AudioSource& Source(int index);
    // The text of the label object `name`.
    std::string Label(const std::string& name);
    // Master.IniciarJuego(true) and one frame.
    void Play();
    void Frames(int n) { world_->Frames(n); }
    void Seconds(double s) { world_->Seconds(s); }
    size_t Count(const std::string& kind, const nlohmann::json& match = nlohmann::json::object()) const {
        return world_->Count(kind, match);
    }
    size_t Faults() const { return world_->Count("fault"); }

private:
    std::unique_ptr<test::TestWorld> world_;
};

// Writes a mono 16-bit tone of `seconds` as content/sounds/<name>.wav of `contentDir`.
void WriteTone(const std::string& contentDir, const std::string& name, double seconds);

}  // namespace gametest
