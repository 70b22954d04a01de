// One drawn frame at 1280x720 on Mesa's software renderer: 500 boxes, a floor,
// 10 point lights, the flashlight and a full in-game interface. Reports the
// 50th and 99th percentile of the frame time (drawing finished, no swap).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiDrawList.h"

namespace {

// Measures drawing alone: the scene is built once from a fixed random seed, and the loop calls
// Render without stepping the engine. Each iteration turns the camera a little, fills the
// interface list anew, renders and waits for the renderer to finish. That span is handed to the
// benchmark as manual time and also kept, so that percentiles can be taken from the sorted times.
// The first frame is reported apart and ten more are drawn before timing starts.
constexpr glm::ivec2 kSize{1280, 720};

// Returns the object so that a component can be added in the same expression.
engine::GameObject& Place(engine::Engine& e, const std::string& name, glm::vec3 position, glm::vec3 scale = glm::vec3(1)) {
    engine::GameObject& o = e.CreateObject(name, 1);
    o.transform.localPosition = position;
    o.transform.localScale = scale;
    return o;
}

// Draws box heights from the engine's random source, so the source must be seeded before this call
// for runs to be comparable.
void BuildLevel(engine::Engine& e) {
    auto& floor = Place(e, "Floor", {0, 0, 0}, {4, 1, 4}).AddComponent<engine::MeshRenderer>();
    floor.mesh = "plane";
    floor.materials = {{{0.35f, 0.33f, 0.3f, 1}, {}, ""}};
    // Crates and wall pieces on a 25 x 20 grid, heights drawn from the seeded source.
    for (int i = 0; i < 500; ++i) {
        // A draw of 4 gives a height of 1.5; the centre is put at half of it, 0.75, so the box
        // stands on the floor.
        float height = 0.5f + 0.25f * float(e.GetRandom().Range(0, 11));
        glm::vec3 at{-19.0f + 1.6f * float(i % 25), 0.5f * height, -14.0f + 1.6f * float(i / 25)};
        auto& box = Place(e, "Box" + std::to_string(i), at, {0.9f, height, 0.9f}).AddComponent<engine::MeshRenderer>();
        // Green falls in seven steps from 0.55 to 0.43, so the boxes do not all share one
        // material.
        box.materials = {{{0.6f, 0.55f - 0.02f * float(i % 7), 0.5f, 1}, {}, ""}};
    }
    for (int i = 0; i < 10; ++i) {
        // Two rows of five lamps: number 7 is column 2, row 1, at x = 0, z = 6. Neighbours in a
        // row are 8 m apart, as far as each one reaches, so their light overlaps.
        auto& light = Place(e, "Lamp" + std::to_string(i), {-16.0f + 8.0f * float(i % 5), 2.6f, -8.0f + 14.0f * float(i / 5)})
                          .AddComponent<engine::Light>();
        light.color = {1.0f, 0.85f, 0.6f};
        light.intensity = 4.0f;
        light.range = 8.0f;
    }
    auto& camera = Place(e, "Camera", {0.4f, 1.6f, -17.0f});
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    // A child of the camera, so the spot light turns with it in the timed loop.
    auto& torch = e.CreateObject("Flashlight", 1, &camera);
    torch.transform.localPosition = {0.2f, -0.2f, 0.0f};
    auto& spot = torch.AddComponent<engine::Light>();
    spot.type = "spot";
    spot.intensity = 5.0f;
    spot.range = 15.0f;
    spot.spotAngle = 50.0f;
}

// What the in-game interface draws: joystick, look field, three buttons,
// two counters, a two-line subtitle and a fader halfway through a fade.
void FillInterface(engine::UiDrawList& list) {
    // The list is filled again for every timed frame; without clearing it would grow and each
    // frame would draw more than the last.
    list.Clear();
    auto rect = [&](glm::vec2 p, glm::vec2 s, glm::vec4 c, int key) {
        engine::UiDrawEntry e;
        e.position = p;
        e.size = s;
        e.color = c;
        e.sortKey = key;
        list.Add(e);
    };
    auto text = [&](glm::vec2 p, glm::vec2 s, std::string t, int size, engine::TextAlign a) {
        engine::UiDrawEntry e;
        e.position = p;
        e.size = s;
        e.text = std::move(t);
        e.fontSize = size;
        e.alignment = a;
        e.sortKey = 2;
        list.Add(e);
    };
    rect({60, 440}, {220, 220}, {1, 1, 1, 0.15f}, 1);
    rect({130, 510}, {80, 80}, {1, 1, 1, 0.4f}, 1);
    for (int i = 0; i < 3; ++i) rect({1100.0f - 130.0f * float(i), 560}, {110, 110}, {1, 1, 1, 0.25f}, 1);
    rect({1190, 20}, {70, 70}, {1, 1, 1, 0.25f}, 1);
    text({20, 20}, {300, 40}, "Cintas: 3/7", 28, engine::TextAlign::Left);
    text({20, 60}, {300, 40}, "Corazones: 12/54", 28, engine::TextAlign::Left);
    text({140, 600}, {1000, 90}, "Something moved upstairs.\r\nFind the key before she does.", 30,
         engine::TextAlign::Center);
    // Covers the whole window with a translucent colour, so it touches every pixel.
    rect({0, 0}, glm::vec2(kSize), {0, 0, 0, 0.3f}, 9);
}

void BM_RenderFrame(benchmark::State& state) {
    std::string error;
    // Opened before the engine is declared, so the window outlives the renderer that draws into
    // it.
    auto window = engine::Window::Open({"bench", kSize, engine::GlDialect::Desktop, true}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Registry registry;
    engine::Engine e(registry, "/nonexistent");
    engine::AddRenderSystems(e);
    e.GetRandom().Seed(7);
    BuildLevel(e);
    auto& renderer = e.AddSystem<engine::Renderer>(e, "/nonexistent", engine::GlDialect::Desktop);
    renderer.SetViewport(kSize);
    e.SetRenderingEnabled(true);
    engine::GameObject* camera = e.FindByName("Camera");
    auto started = std::chrono::steady_clock::now();
    FillInterface(engine::UiDrawList::Of(e));
    e.Render();
    renderer.Finish();
    // Taken before the warm-up, so it includes whatever the renderer sets up on first use.
    state.counters["first_ms"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() * 1000.0;
    for (int i = 0; i < 10; ++i) e.Render();  // the software renderer builds its shader variants on first use
    renderer.Finish();
    std::vector<double> ms;
    for (auto _ : state) {
        // 0.2 degrees about the vertical axis per frame comes to 80 degrees over the 400
        // iterations, so the view and the lit objects change along the way.
        camera->transform.localRotation = glm::angleAxis(glm::radians(0.2f), glm::vec3(0, 1, 0)) * camera->transform.localRotation;
        auto start = std::chrono::steady_clock::now();
        FillInterface(engine::UiDrawList::Of(e));
        e.Render();
        renderer.Finish();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Only this span counts as the iteration's time; the camera turn and the bookkeeping stay
        // outside.
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    // Picks a sample by rank without interpolating: of 400 times, 0.50 gives index 200 and 0.99
    // index 396. The clamp keeps q = 1 inside the list, which must not be empty.
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    // These figures describe the last frame only, not a mean over the run.
    const auto& stats = renderer.Scene().LastStats();
    state.counters["drawn"] = stats.drawn;
    state.counters["lights_per_draw"] = stats.drawn ? double(stats.lightsShaded) / stats.drawn : 0.0;
    // The picture is drawn and saved after all figures are taken, so asking for it does not change
    // them.
    if (const char* shot = std::getenv("MIREVA_BENCH_SHOT")) {
        e.Render();
        engine::SaveScreenshot(shot, kSize, error);
    }
}
BENCHMARK(BM_RenderFrame)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
