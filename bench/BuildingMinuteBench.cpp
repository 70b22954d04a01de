// A minute of game time in the building, headless: after the level's load and
// start (`load_ms`: the frames until the level start puts the player into
// play; then the sound reader is waited for, as the paced frames behind the
// black screen leave it the time to read what the scenes name), 58 s in which the player runs the patrol points in
// their numbered order ("PP1", "PP2", ...), from the one farthest from
// Mireva, at a run's pace, following a lead that walks the navigation mesh
// (so stairs take them across floors); Mireva chases whenever she sees them.
// Reports game seconds per wall second (`speed`), the mean and worst frame,
// heap allocations per frame of the 58 s (`allocs_per_frame`;
// `allocating_frames` the share of frames that allocate at all;
// `allocs_per_frame_before_catch` over the frames before her first catch,
// whose death sequence and her return allocate; `steady_allocs_per_frame` over
// the frames that neither switch a section of the building, nor create an
// object, nor build or take back a navigation mesh), her sightings and catches,
// and how many times the player changed floor (`floor_changes`, a floor
// being a 2.5-unit band of height).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "BuildingLevel.h"
#include "FrameMeter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "engine/nav/NavAgent.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kTimedFrames = 58 * kFramesPerSecond;
constexpr int kLongestStart = 10 * kFramesPerSecond;
constexpr float kRunSpeed = 4.5f;
constexpr float kStorey = 2.5f;

// The patrol points of the level in their numbered order, from the one farthest from `away`.
std::vector<glm::vec3> Route(engine::Engine& e, glm::vec3 away) {
    std::vector<glm::vec3> points;
    for (int i = 1;; ++i) {
        engine::GameObject* point = e.FindByName("PP" + std::to_string(i));
        if (!point) break;
        points.push_back(point->transform.Position());
    }
    auto farthest = std::max_element(points.begin(), points.end(), [&](glm::vec3 a, glm::vec3 b) {
        return glm::distance(a, away) < glm::distance(b, away);
    });
    std::rotate(points.begin(), farthest, points.end());
    return points;
}

// Mireva as the level has her, or as the story brings her in: from her template onto "PP1".
engine::GameObject* SummonMireva(engine::Engine& e) {
    if (engine::GameObject* found = e.FindWithTag("Conejo")) return found;
    engine::GameObject* first = e.FindByName("PP1");
    if (!first) return nullptr;
    return e.Instantiate(engine::TemplateRef{"Mireva"}, first->transform.Position(), glm::quat(1, 0, 0, 0));
}

void BM_BuildingMinute(benchmark::State& state) {
    FrameMeter meter, beforeCatch, steady;
    double loadMs = 0.0;
    uint64_t sightings = 0, kills = 0, floorChanges = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = building::Start();
        if (!session) {
            state.SkipWithError("the level does not start (see stderr)");
            return;
        }
        engine::Engine& e = session->GetEngine();
        auto loadStart = std::chrono::steady_clock::now();
        engine::GameObject* player = nullptr;
        for (int frame = 0; frame < kLongestStart && !player; ++frame) {
            session->Frame();
            player = e.FindWithTag("Player");
        }
        loadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count();
        auto* body = player ? player->GetComponent<engine::FirstPersonController>() : nullptr;
        engine::GameObject* mireva = SummonMireva(e);
        if (!body || !mireva) {
            state.SkipWithError("the level has no player, or Mireva cannot be placed on her first patrol point");
            return;
        }
        std::vector<glm::vec3> route = Route(e, mireva->transform.Position());
        if (route.size() < 2) {
            state.SkipWithError("the level has no patrol points");
            return;
        }
        engine::GameObject& leadObject = e.CreateObject("BenchLead", e.Scenes().ActiveScene());
        leadObject.transform.localPosition = route.front();
        auto& lead = leadObject.AddComponent<engine::NavAgent>();
        lead.speed = kRunSpeed;
        lead.acceleration = 40.0f;
        lead.radius = 0.3f;
        e.GetSystem<engine::AudioSystem>()->Clips().WaitForPrefetches();
        session->Frame();  // the lead joins the crowd
        lead.Warp(route.front());
        size_t next = 1;
        lead.SetDestination(route[next]);
        int storey = int(std::floor(body->transform().Position().y / kStorey));
        state.ResumeTiming();
        for (int frame = 0; frame < kTimedFrames; ++frame) {
            if (lead.RemainingDistance() < 0.5f) {
                next = (next + 1) % route.size();
                lead.SetDestination(route[next]);
            }
            body->TeleportTo(leadObject.transform.Position());
            bool caught = e.GetTrace().Count("kill") > 0;
            auto changes = [&] {
                const engine::Trace& t = e.GetTrace();
                return t.Count("section") + t.Count("object_created") + t.Count("navmesh_built");
            };
            size_t before = changes();
            meter.Frame([&] { session->Frame(); });
            if (!caught) beforeCatch.Add(meter.Last());
            const bool steadyFrame = changes() == before;
            if (steadyFrame) steady.Add(meter.Last());
            alloc_counter::WriteStacks(steadyFrame ? "steady" : "churn");
            int now = int(std::floor(body->transform().Position().y / kStorey));
            floorChanges += now != storey;
            storey = now;
        }
        sightings += e.GetTrace().Count("mireva_sighting");
        kills += e.GetTrace().Count("kill");
        state.PauseTiming();  // the session's teardown is not part of the minute
        session.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    const double timedSeconds = double(kTimedFrames) / kFramesPerSecond;
    state.counters["speed"] = benchmark::Counter(timedSeconds * n, benchmark::Counter::kIsRate);
    state.counters["load_ms"] = loadMs / n;
    meter.Report(state);
    state.counters["allocs_per_frame_before_catch"] = beforeCatch.AllocsPerFrame();
    state.counters["frames_before_catch"] = double(beforeCatch.Frames()) / n;
    state.counters["steady_allocs_per_frame"] = steady.AllocsPerFrame();
    state.counters["steady_frames"] = double(steady.Frames()) / n;
    state.counters["sightings"] = double(sightings) / n;
    state.counters["kills"] = double(kills) / n;
    state.counters["floor_changes"] = double(floorChanges) / n;
}
BENCHMARK(BM_BuildingMinute)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
