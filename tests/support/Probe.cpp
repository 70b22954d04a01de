/*
 * Turns a component's hooks, tag lookup and finished waits into strings in one journal, in the
 * order they happen, for tests to compare.
 */
#include "support/Probe.h"

#include "engine/core/Engine.h"

namespace test {

std::vector<std::string>& Probe::Journal() {
    // Shared by all probes and kept for the life of the process, so entries stay until a caller
    // empties it through the returned reference.
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Note(const std::string& hook) { Journal().push_back(hook + ":" + gameObject().Name()); }

void Probe::Start() {
    Note("Start");
    if (!lookFor.empty()) Journal().push_back(std::string("Found:") + (FindWithTag(lookFor) ? "yes" : "no"));
}

void Probe::After(double seconds, std::string label) { StartRoutine(WaitThenNote(seconds, std::move(label))); }

// The label is taken by value because the coroutine outlives the call that started it.
engine::Routine Probe::WaitThenNote(double seconds, std::string label) {
    co_await Wait(seconds);
    Journal().push_back("Done:" + label);
}

void RegisterProbe(engine::Registry& registry) {
    registry.Add<Probe>("Probe")
        .Field("lookFor", &Probe::lookFor)
        .Field("target", &Probe::target)
        .Field("spawn", &Probe::spawn)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("words", &Probe::words)
        .Op("Bump", &Probe::Bump)
        .Op("Add", &Probe::Add);
}

}  // namespace test
