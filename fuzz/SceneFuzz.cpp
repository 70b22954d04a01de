// Fuzz target: one scene (or template) file through the whole content load:
// read, checked, instantiated with every game type, and its first frames
// stepped headless, beside the game's own templates, animations and sounds.
#include "FuzzFolder.h"
#include "GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzFolder folder("scene", {"scenes", "build.json"});
    static engine::Registry registry = [] {
        engine::Registry r;
        RegisterAllTypes(r);
        return r;
    }();
    static const bool ready = [] {
        const char buildList[] = R"({"scenes": ["Fuzz"]})";
        folder.Write("build.json", reinterpret_cast<const uint8_t*>(buildList), sizeof buildList - 1);
        return true;
    }();
    (void)ready;
    folder.Write("scenes/Fuzz.json", data, size);
    engine::Engine engine(registry, folder.Path());
    engine::AddEngineSystems(engine, true);
    engine.Scenes().LoadSingle(0);
    for (int frame = 0; frame < 4; ++frame) engine.Step();
    return 0;
}
