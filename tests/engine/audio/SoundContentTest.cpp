// The sounds the build synthesises into content/sounds/: every planned file
// is there, of its planned length, audible, never clipping, centred on zero,
// and the loops join end to start without a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"

namespace {

// Runs one test body over a table of sound files. The loop flag in a row also decides the channel
// count expected and whether the seam is measured. The body loads the clip from the default
// content directory, gathers mean, peak and energy in one pass over the samples, then slides a
// window along it and, for loops, compares the end with the start. A clip that fails to load ends
// its row at once, since every later check reads it.
struct PlannedSound {
    const char* file;
    double seconds;
    bool loop;  // stereo Ogg loop; otherwise a mono WAV one-shot
};

const PlannedSound kPlanned[] = {
    {"sfx_00_arcade_surge.wav", 2.2, false},  {"sfx_01_pickup.wav", 0.6, false},
    {"sfx_02_switch_click.wav", 0.12, false}, {"sfx_03_scare_hit.wav", 2.5, false},
    {"sfx_04_summon.wav", 3.0, false},        {"sfx_05_spare_hum.wav", 1.5, false},
    {"sfx_06_scare_scream.wav", 1.8, false},  {"sfx_07_spotted.wav", 1.5, false},
    {"sfx_08_scare_boom.wav", 2.5, false},    {"sfx_09_scare_breath.wav", 1.6, false},
    {"sfx_10_laugh_low.wav", 2.2, false},     {"sfx_11_laugh_high.wav", 2.0, false},
    {"sfx_12_ghost_wail.wav", 3.2, false},    {"sfx_13_heart_pickup.wav", 0.8, false},
    {"sfx_14_button_press.wav", 0.3, false},  {"sfx_15_return_drone.wav", 4.0, false},
    {"sfx_16_freedom_bells.wav", 4.0, false}, {"sfx_17_alarm_buzz.wav", 1.2, false},
    {"sfx_18_lights_hum.wav", 1.6, false},    {"song_01_search.ogg", 48.0, true},
    {"song_02_arcade.ogg", 40.0, true},       {"song_03_halls.ogg", 56.0, true},
    {"song_04_menu.ogg", 48.0, true},         {"song_05_hunt.ogg", 40.0, true},
    {"amb_00_building.ogg", 30.0, true},      {"amb_01_rain.ogg", 30.0, true},
    {"door_open.wav", 1.8, false},            {"door_locked.wav", 0.9, false},
    {"mine_explosion.wav", 2.8, false},
};

class SoundContent : public ::testing::TestWithParam<PlannedSound> {};

TEST_P(SoundContent, IsThereAudibleUnclippedAndOfItsPlannedLength) {
    const PlannedSound& p = GetParam();
    std::string path = std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/sounds/" + p.file;
    std::string error;
    auto clip = engine::AudioClip::Load(p.file, path, error);
    ASSERT_TRUE(clip) << error << " (the build writes content/sounds/ with tools/soundgen)";
    EXPECT_NEAR(clip->Length(), p.seconds, 0.002);
    EXPECT_EQ(clip->channels, p.loop ? 2 : 1);

    // Sums are kept in double: two samples of -32768 squared already add up to 2^31, one more than
    // a 32-bit int holds.
    double energy = 0.0, sum = 0.0;
    int peak = 0;
    for (int16_t v : clip->samples) {
        peak = std::max(peak, std::abs(int(v)));
        energy += double(v) * v;
        sum += v;
    }
    EXPECT_LT(std::abs(sum / double(clip->samples.size())), 100.0) << "a DC offset wastes headroom and thumps";
    // Mean square against full scale squared, hence 10 and not 20 before the logarithm. The -32 dB
    // limit is an RMS of about 823 out of 32768; a clip of zeros gives minus infinity and fails.
    double rmsDb = 10.0 * std::log10(energy / double(clip->samples.size()) / (32768.0 * 32768.0));
    EXPECT_LT(peak, 32440) << "within 1% of full scale: it clips";
    EXPECT_GT(rmsDb, -32.0) << "too quiet to be heard in play";

    // No dead stretch: every 0.1 s window of the first 90% holds signal above -50 dBFS.
    const int ch = clip->channels;
    // Windows overlap by half, so a silent stretch of 0.15 s holds at least one whole window
    // wherever it starts.
    const int64_t frames = clip->Frames(), window = clip->sampleRate / 10, hop = window / 2;
    // The last tenth is left out, so a sound may fade away there. The 0.12 s click still gets one
    // window, as 0.1 s fits into its first 0.108 s.
    for (int64_t start = 0; start + window <= frames * 9 / 10; start += hop) {
        int windowPeak = 0;
        // Samples are interleaved, so frame numbers are multiplied by the channel count; one
        // window takes in both channels of a loop.
        for (int64_t i = start * ch; i < (start + window) * ch; ++i)
            windowPeak = std::max(windowPeak, std::abs(int(clip->samples[size_t(i)])));
        EXPECT_GT(windowPeak, 100) << "silent at " << double(start) / clip->sampleRate << " s";
    }
    // A loop's seam is no bigger a step than the sound takes anywhere else.
    if (p.loop)
        for (int c = 0; c < ch; ++c) {
            // The limit comes from the clip itself, channel by channel, so it follows how loud and
            // bright that sound is.
            int largestStep = 0;
            for (int64_t i = 1; i < frames; ++i)
                largestStep = std::max(largestStep, std::abs(clip->samples[size_t(i * ch + c)] -
                                                             clip->samples[size_t((i - 1) * ch + c)]));
            int seam = std::abs(clip->samples[size_t(c)] - clip->samples[size_t((frames - 1) * ch + c)]);
            EXPECT_LE(seam, largestStep) << "the loop jumps at its seam, channel " << c;
        }
}

// Test names may hold only letters, digits and underscores, so the name stops at the dot. Two
// files that differ only in their ending would clash.
INSTANTIATE_TEST_SUITE_P(Planned, SoundContent, ::testing::ValuesIn(kPlanned), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

}  // namespace
