// Fuzz target: one sound file through the clip decoder (WAV or Ogg Vorbis).
#include "FuzzFolder.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzFolder folder("audio", {"sounds"});
    std::string error;
    engine::AudioClip::Load("fuzz", folder.Write("sounds/fuzz.ogg", data, size), error);
    return 0;
}
