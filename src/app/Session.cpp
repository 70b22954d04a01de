#include "app/Session.h"

#include <chrono>
#include <cstdio>

#include "GameTypes.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

Session::Session(const CommandLine& options) {
    RegisterAllTypes(registry_);
    engine_ = std::make_unique<engine::Engine>(registry_, options.contentDir);
    engine::AddRenderSystems(*engine_);
    engine::AddAudioSystem(*engine_, options.headless);
    engine::AddAnimationSystem(*engine_);
    engine::AddUiSystems(*engine_);
    uint64_t seed = options.seed.value_or(
        uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
    engine_->GetRandom().Seed(seed);
    engine::AddPhysicsSystems(*engine_);
    engine_->GetTrace().SetPhysicsDetail(options.tracePhysics);
    if (!options.trace.empty() && !engine_->GetTrace().OpenFile(options.trace)) {
        std::fprintf(stderr, "cannot write the trace file %s\n", options.trace.c_str());
        return;
    }
    if (!options.scenario.empty()) {
        std::string error;
        auto scenario = engine::Scenario::Load(options.scenario, error);
        if (!scenario) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        player_.emplace(std::move(*scenario));
    }
    if (engine_->GetContent().BuildList().empty()) {
        std::fprintf(stderr, "%s/build.json: missing, unreadable or without scenes\n", options.contentDir.c_str());
        return;
    }
    engine_->GetTrace().Emit("run_started", {{"seed", seed}});
    engine_->Scenes().LoadSingle(0);
    ok_ = true;
}

void Session::Frame() {
    if (player_) player_->BeforeFrame(*engine_);
    engine_->Step();
}

bool Session::Finished() const {
    if (engine_->QuitRequested()) return true;
    return player_ && (player_->QuitRequested() || player_->Finished());
}
