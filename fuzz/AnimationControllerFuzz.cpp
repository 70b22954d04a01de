// Fuzz target: one animation controller file, read and checked, then every
// state's tracks sampled across and beyond its clip.
#include "FuzzFolder.h"
#include "engine/anim/AnimationController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzFolder folder("animation", {"animations"});
    folder.Write("animations/Fuzz.json", data, size);
    std::string error;
    auto controller = engine::AnimationController::Load(folder.Path() + "/animations", "Fuzz", error);
    if (!controller) return 0;
    for (const engine::AnimState& state : controller->states)
        for (const engine::AnimTrack& track : state.tracks) {
            uint32_t segment = 0;  // kept across the times, as an Animator keeps it
            for (float elapsed : {0.0f, 0.5f * state.length, state.length, 1.5f * state.length + 0.25f})
                (void)track.Sample(state.ClipTime(elapsed), segment);
        }
    return 0;
}
