// Fuzz target: one settings file (content/settings.json) read as a run reads
// it, every key then overridden as --set would, and the settings read by their
// users: the advert service chosen and started, its identifiers checked, the
// PC version's address opened (traced only, headless).
#include "FuzzFolder.h"
#include "GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/adverts/AdvertIds.h"
#include "engine/adverts/AdvertSystem.h"
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

namespace {

void UseSettings(engine::Engine& engine) {
    const engine::Settings& settings = engine.GetSettings();
    if (auto* adverts = engine::AdvertSystem::Of(engine)) {
        const std::string* app = settings.Find("advertsAppId");
        const std::string* unit = settings.Find("advertsUnitId");
        if (app && unit && engine::AppIdProblem(*app).empty() && engine::UnitIdProblem(*unit, *app).empty())
            adverts->Service(engine).Initialize(*app);
    }
    if (const std::string* address = settings.Find("pcUrl")) engine.OpenUrl(*address);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzFolder folder("settings", {"settings.json"});
    static engine::Registry registry = [] {
        engine::Registry r;
        RegisterAllTypes(r);
        return r;
    }();
    std::string path = folder.Write("settings.json", data, size);
    engine::Engine engine(registry, folder.Path());
    engine::AddEngineSystems(engine, true);
    std::string error;
    if (!engine.GetSettings().Load(path, "settings.json", error)) return 0;
    UseSettings(engine);
    // Each key set again from the command line: to its own value, then to nothing.
    nlohmann::json file = nlohmann::json::parse(data, data + size, nullptr, false, true);
    if (!file.is_object()) __builtin_trap();  // the settings took it as one
    for (const auto& item : file.items()) {
        const std::string& key = item.key();
        std::string value = *engine.GetSettings().Find(key);
        if (!engine.GetSettings().Override(key + "=" + value, error) || !engine.GetSettings().Override(key + "=", error))
            __builtin_trap();  // a key the file defines can always be set
    }
    for (int frame = 0; frame < 4; ++frame) engine.Step();
    return 0;
}
