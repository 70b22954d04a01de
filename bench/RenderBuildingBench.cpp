// The building drawn by the window renderer at 1280x720 on Mesa's software
// renderer (SDL's offscreen driver: no display needed), from a fixed set of a
// dozen views over named places, four in each of the building's sections, with
// that section the only one shown, as the section triggers leave it.
// One iteration draws one view, the views in turn. The argument is the render
// scale in percent: the 3D view drawn at that share of the window's pixels along
// each side and stretched over the window.
// Reports the 50th and 99th percentile of the frame time (drawing finished,
// no swap), the slowest view's mean, the drawn objects, the draws they take
// (objects alike are drawn together) and the lights per object.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

#include "BuildingLevel.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};
constexpr float kEyeHeight = 1.6f;

// A dozen views, four in each section: at eye height over a place, looking at another.
constexpr std::pair<const char*, const char*> kViews[] = {
    {"Pos10", "Lluvia"}, {"Pos12", "Bus"}, {"Lluvia", "Pos10"}, {"Pos11", "ETR2"},  // the yard
    {"PP1", "PP4"},      {"PP3", "PP2"},   {"PP5", "PP1"},      {"PP6", "Switch_Obj"},  // the first floor
    {"PP9", "PP10"},     {"PP11", "PP13"}, {"PP12", "PP8"},     {"PP13", "PP7"},  // the upper floor
};

constexpr const char* kSections[] = {"patio", "salonP1", "piso2"};  // the sections of views 1-4, 5-8, 9-12

struct View {
    glm::vec3 eye;
    glm::quat facing;
    size_t section;
};

// The top-level object of a section, shown or not; null if the level lacks it.
engine::GameObject* Section(engine::Engine& e, std::string_view name) {
    for (engine::GameObject* o : e.AllObjects())
        if (!o->Parent() && o->Name() == name) return o;
    return nullptr;
}

// The views, or nothing with `missing` naming a place the level lacks.
std::vector<View> Views(engine::Engine& e, std::string& missing) {
    std::vector<View> views;
    for (const auto& [fromName, toName] : kViews) {
        engine::GameObject* from = e.FindByName(fromName);
        engine::GameObject* to = e.FindByName(toName);
        if (!from || !to) {
            missing = from ? toName : fromName;
            return {};
        }
        glm::vec3 eye = from->transform.Position() + glm::vec3(0, kEyeHeight, 0);
        glm::vec3 look = to->transform.Position() + glm::vec3(0, kEyeHeight, 0) - eye;
        // +Z is forward: a turn of `yaw` about Y faces (sin yaw, 0, cos yaw).
        views.push_back({eye, glm::angleAxis(std::atan2(look.x, look.z), glm::vec3(0, 1, 0)), views.size() / 4});
    }
    return views;
}

void BM_RenderBuilding(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = engine::Window::Open({"bench", kSize, engine::GlDialect::Desktop, true}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto session = building::Start();
    if (!session) {
        state.SkipWithError("the level does not start (see stderr)");
        return;
    }
    engine::Engine& e = session->GetEngine();
    auto& renderer = e.AddSystem<engine::Renderer>(e, MIREVA_DEFAULT_CONTENT_DIR, window->Dialect());
    renderer.SetViewport(kSize);
    renderer.SetRenderScale(float(state.range(0)) / 100.0f);
    e.SetRenderingEnabled(true);
    // The level start puts the player (and its camera) into play a few seconds in.
    engine::GameObject* camera = nullptr;
    for (int frame = 0; frame < 600 && !camera; ++frame) {
        session->Frame();
        camera = e.FindWithTag("MainCamera");
    }
    std::vector<engine::GameObject*> sections;
    for (const char* name : kSections) {
        sections.push_back(Section(e, name));
        if (!sections.back()) {
            state.SkipWithError((std::string("the level has no section ") + name).c_str());
            return;
        }
        sections.back()->SetActive(true);  // its places are found only while it is shown
    }
    std::string missing;
    std::vector<View> views = Views(e, missing);
    if (views.empty() || !camera) {
        state.SkipWithError(camera ? ("the level has no place named " + missing).c_str() : "the level has no camera");
        return;
    }
    auto showSection = [&](const View& v) {
        for (size_t s = 0; s < sections.size(); ++s)
            if (sections[s]->ActiveSelf() != (s == v.section)) sections[s]->SetActive(s == v.section);
    };
    auto show = [&](const View& v) {
        camera->transform.SetPosition(v.eye);
        camera->transform.SetRotation(v.facing);
        e.Render();
        renderer.Finish();
    };
    for (int pass = 0; pass < 2; ++pass)  // textures and shader variants come in on first use
        for (const View& v : views) {
            showSection(v);
            show(v);
        }
    std::vector<double> ms, viewMs(views.size(), 0.0);
    std::vector<int> viewCount(views.size(), 0);
    double lightsShaded = 0.0, drawn = 0.0, batches = 0.0;
    size_t n = 0;
    for (auto _ : state) {
        size_t i = n++ % views.size();
        showSection(views[i]);
        auto start = std::chrono::steady_clock::now();
        show(views[i]);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        viewMs[i] += seconds * 1000.0;
        ++viewCount[i];
        const auto& stats = renderer.Scene().LastStats();
        drawn += stats.drawn;
        batches += stats.batches;
        lightsShaded += stats.lightsShaded;
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    double slowest = 0.0;
    for (size_t i = 0; i < views.size(); ++i) slowest = std::max(slowest, viewMs[i] / std::max(1, viewCount[i]));
    state.counters["slowest_view_ms"] = slowest;
    state.counters["drawn"] = drawn / double(n);
    state.counters["batches"] = batches / double(n);
    state.counters["lights_per_draw"] = drawn > 0 ? lightsShaded / drawn : 0.0;
    if (const char* shots = std::getenv("MIREVA_BENCH_SHOTS"))
        for (size_t i = 0; i < views.size(); ++i) {
            showSection(views[i]);
            show(views[i]);
            engine::SaveScreenshot(std::string(shots) + "/view" + std::to_string(i + 1) + "_" +
                                       std::to_string(state.range(0)) + ".png",
                                   kSize, error);
        }
}
BENCHMARK(BM_RenderBuilding)->Arg(100)->Arg(75)->Arg(50)->UseManualTime()->Iterations(int(std::size(kViews)) * 30)->Unit(benchmark::kMillisecond);

}  // namespace
