// One frame of the real launch scene with the try-out room, headless, while
// the player walks and turns; and the frame of a subtitle plus a sound and a
// song request, the services every script uses. Reports heap allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "app/Session.h"
#include "audio/EfectosSonido.h"
#include "audio/Subtitulos.h"

namespace {

std::unique_ptr<Session> StartedSession() {
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--seed", "1", "--level", "Sandbox"}, error);
    auto session = std::make_unique<Session>(*options);
    for (int i = 0; i < 10; ++i) session->Frame();
    return session;
}

void BM_LaunchFrameWalking(benchmark::State& state) {
    auto session = StartedSession();
    engine::Input& input = session->GetEngine().GetInput();
    uint64_t frames = 0;
    uint64_t allocsBefore = alloc_counter::Count();
    for (auto _ : state) {
        input.SetMoveAxis({0.3f, 1.0f});
        input.AddLook({1.0f, 0.0f});
        session->Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - allocsBefore) / double(frames);
}
BENCHMARK(BM_LaunchFrameWalking)->Unit(benchmark::kMicrosecond);

void BM_SubtitleAndSoundFrame(benchmark::State& state) {
    auto session = StartedSession();
    engine::GameObject* master = session->GetEngine().FindWithTag("Master");
    auto* subs = master->GetComponent<mireva::Subtitulos>();
    auto* sounds = master->GetComponent<mireva::EfectosSonido>();
    int n = 0;
    for (auto _ : state) {
        subs->ImprimirSubTitulo(3 + n % 3);
        sounds->ReproducirSonido(n % 19);
        session->Frame();
        ++n;
    }
}
BENCHMARK(BM_SubtitleAndSoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
