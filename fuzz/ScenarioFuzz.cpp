// Fuzz target: one scenario file, read and checked, then played for up to
// ten seconds of frames on an engine with every game type and no scene.
#include "FuzzFolder.h"
#include "GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzFolder folder("scenario", {"scenarios"});
    static engine::Registry registry = [] {
        engine::Registry r;
        RegisterAllTypes(r);
        return r;
    }();
    std::string error;
    auto scenario = engine::Scenario::Load(folder.Write("scenarios/fuzz.scenario", data, size), registry.Roles(), error);
    if (!scenario) return 0;
    engine::Engine engine(registry, folder.Path());
    engine::AddEngineSystems(engine, true);
    engine::ScenarioPlayer player(std::move(*scenario));
    for (int frame = 0; frame < 600 && !player.QuitRequested() && !player.Finished(); ++frame) {
        player.BeforeFrame(engine);
        engine.Step();
    }
    return 0;
}
