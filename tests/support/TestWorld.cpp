/*
 * Writes a content folder from JSON texts, builds an engine on it, and steps that engine frame by
 * frame while tests count its trace events. The constructor loads no scene; Start does that. The
 * folder lives exactly as long as the object.
 */
#include "support/TestWorld.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

#include "GameTypes.h"
#include "engine/EngineTypes.h"

namespace test {

namespace fs = std::filesystem;

TestWorld::TestWorld(const std::vector<std::pair<std::string, std::string>>& scenes, const Files& templates,
                     const std::function<void(engine::Registry&)>& registerTypes) {
    static std::atomic<int> counter{0};
    // The pid separates processes running at once and the counter separates worlds within one, as
    // in mireva-test-812-0 and mireva-test-812-1.
    dir_ = fs::temp_directory_path() /
           ("mireva-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A folder of this name can only be left over from a dead process that had our pid.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    nlohmann::json build = {{"scenes", nlohmann::json::array()}};
    for (const auto& [name, text] : scenes) {
        build["scenes"].push_back(name);
        std::ofstream(dir_ / "scenes" / (name + ".json")) << text;
    }
    std::ofstream(dir_ / "build.json") << build.dump();
    // The game's fonts, which every text layout reads.
    fs::create_directory_symlink(fs::path(MIREVA_DEFAULT_CONTENT_DIR) / "fonts", dir_ / "fonts");
    for (const auto& [name, text] : templates) std::ofstream(dir_ / "templates" / (name + ".json")) << text;
    RegisterAllTypes(registry_);
    if (registerTypes) registerTypes(registry_);
    engine_ = std::make_unique<engine::Engine>(registry_, dir_.string());
    engine::AddEngineSystems(*engine_, true);
    engine_->GetTrace().KeepInMemory(true);
    // A fixed seed makes random choices repeat from run to run.
    engine_->GetRandom().Seed(1);
}

TestWorld::~TestWorld() {
    // The engine goes first, while the folder it was given still exists. Errors in the removal are
    // ignored, since a throw from a destructor would end the process.
    engine_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void TestWorld::Start() {
    engine_->Scenes().LoadSingle(0);
    Frames(1);
}

void TestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
}

void TestWorld::Seconds(double seconds) {
    // The small slack absorbs rounding: a sum of frame times that lands a hair below the end would
    // otherwise cost one more frame.
    double end = engine_->GetTime().time + seconds - 1e-9;
    do engine_->Step();
    while (engine_->GetTime().time < end);
}

size_t TestWorld::Count(const std::string& kind, const nlohmann::json& match) const {
    size_t n = 0;
    for (const auto& e : Events()) {
        if (e.value("kind", "") != kind) continue;
        // An empty match has no fields to fail, so every event of the kind counts.
        bool all = true;
        for (auto& [key, value] : match.items())
            if (!e.contains(key) || e[key] != value) all = false;
        n += all;
    }
    return n;
}

}  // namespace test
