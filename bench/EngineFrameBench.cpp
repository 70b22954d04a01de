// One engine frame of a populated scene: 2,000 objects, 500 components
// stepping, 500 routines waiting. Reports heap allocations per frame.
// BM_RemoveObjects: the frame that removes N objects, each with a child, a
// component and a waiting routine (the work of unloading a scene of them).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace {

// Turns its object a little every frame, like a prop or a follower would.
class Spinner : public engine::Component {
public:
    void Update() override {
        transform().localRotation =
            glm::angleAxis(engine().GetTime().deltaTime, glm::vec3(0, 1, 0)) * transform().localRotation;
    }
};

// Keeps one routine waiting far in the future, re-armed when it fires.
class Sleeper : public engine::Component {
public:
    void Start() override { StartRoutine(Sleep()); }

private:
    engine::Routine Sleep() {
        for (;;) co_await Wait(3600.0);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Registry registry;
    engine::Engine e(registry, "/nonexistent");
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject& o = e.CreateObject("Object" + std::to_string(i), 1);
        o.SetTag(i % 10 == 0 ? "Prop" : "Untagged");
        if (i < 500) o.AddComponent<Spinner>();
        else if (i < 1000) o.AddComponent<Sleeper>();
    }
    for (int i = 0; i < 10; ++i) e.Step();  // set-ups done, vectors at their steady size
    uint64_t frames = 0;
    uint64_t allocsBefore = alloc_counter::Count();
    for (auto _ : state) {
        e.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - allocsBefore) / double(frames);
    state.counters["pending_routines"] = double(e.Routines().PendingCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_RemoveObjects(benchmark::State& state) {
    engine::Registry registry;
    engine::Engine e(registry, "/nonexistent");
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            engine::GameObject& o = e.CreateObject("Object", 1);
            o.AddComponent<Sleeper>();
            e.CreateObject("Child", 1, &o).AddComponent<Spinner>();
        }
        e.Step();  // set-ups: the routines wait
        for (engine::GameObject* o : e.AllObjects())
            if (!o->Parent()) e.Remove(o);
        state.ResumeTiming();
        e.Step();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_RemoveObjects)->Unit(benchmark::kMicrosecond)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

}  // namespace
