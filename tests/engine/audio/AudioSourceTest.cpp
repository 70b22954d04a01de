// AudioSource on the null backend: overlapping one-shots, pause, the global
// pause, live field changes, the listener, and clips that cannot be played.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/AudioClip.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioClipRef;
using engine::AudioSource;
using engine::AudioSystem;
using engine::NullAudioBackend;
using test::TestWorld;

// A quiet sine tone of the given length, as the game's own files are written.
void WriteTone(const std::filesystem::path& path, double seconds) {
    // libsndfile takes the rate, channel count and format from here when it opens a file for
    // writing; the remaining fields start at zero.
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // sf_open creates the file but not the directories above it.
    std::filesystem::create_directories(path.parent_path());
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << path;
    // Length times rate: 0.25 s at 8000 samples a second gives 2000 samples, and 1 s gives 8000.
    std::vector<short> samples(size_t(seconds * info.samplerate));
    // The peak of 8000 is about a quarter of the 16-bit range, and a step of 0.3 radians a sample
    // makes a tone near 382 Hz.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = short(8000 * std::sin(double(i) * 0.3));
    sf_write_short(file, samples.data(), sf_count_t(samples.size()));
    // Closing completes the file on disk, so it has to happen before a clip is loaded from it.
    sf_close(file);
}

// Neither source sets playOnAwake: the tests count voices and audio_play events from silence. The
// objects have no parents, so their local positions are also their world positions.
const char* kScene = R"({"objects": [
  {"name": "Radio", "position": [4, 1, 2], "components": [{"type": "AudioSource", "clip": "tone_1s", "spatial": true}]},
  {"name": "Jukebox", "components": [{"type": "AudioSource", "clip": "tone_1s"}]},
  {"name": "Eye", "tag": "MainCamera", "position": [0, 1.7, -3]}
]})";

class AudioSourceTest : public ::testing::Test {
protected:
    // The tones go into the world's directory before Start, so the sounds are in place once the
    // scene runs. The two source pointers belong to the world's objects and can only be looked up
    // after Start.
    AudioSourceTest() : w({{"Main", kScene}}, {}) {
        WriteTone(w.Dir() / "sounds" / "tone_1s.wav", 1.0);
        WriteTone(w.Dir() / "sounds" / "tone_quarter.wav", 0.25);
        w.Start();
        radio = w.Find("Radio")->GetComponent<AudioSource>();
        jukebox = w.Find("Jukebox")->GetComponent<AudioSource>();
    }
    AudioSystem& Audio() { return *w.E().GetSystem<AudioSystem>(); }
    // The cast is unchecked and holds only while the test world runs on the null backend.
    const NullAudioBackend& Backend() { return static_cast<const NullAudioBackend&>(Audio().Backend()); }
    size_t Faults() { return w.Count("fault"); }

    TestWorld w;
    AudioSource* radio = nullptr;
    AudioSource* jukebox = nullptr;
};

// Three 1 s plays start together and the quarter joins at 0.5 s, due to end near 0.75 s. One frame
// later all four sound; 0.6 s after that, past 1.1 s, none is left.
TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayedClip) {
    radio->Play();
    radio->PlayOneShot({"tone_1s"});
    radio->PlayOneShot({"tone_1s"}, 0.5f);
    EXPECT_EQ(radio->VoiceCount(), 3);
    EXPECT_EQ(w.Count("audio_play", {{"object", "Radio"}, {"clip", "tone_1s"}, {"oneShot", true}}), 2u);
    EXPECT_EQ(w.Count("audio_play", {{"object", "Radio"}, {"oneShot", false}}), 1u);

    w.Seconds(0.5);
    radio->PlayOneShot({"tone_quarter"});  // joins the three still sounding
    w.Frames(1);
    EXPECT_EQ(radio->VoiceCount(), 4);
    w.Seconds(0.6);  // the three 1 s plays and the quarter have ended
    EXPECT_EQ(radio->VoiceCount(), 0);
    EXPECT_FALSE(radio->IsPlaying());
    EXPECT_EQ(Faults(), 0u);
}

// The second Play comes at 0.7 s and moves the clip's end to 1.7 s, while the one-shot still ends
// at 1 s. So one voice remains at 1.2 s and the clip is over by 1.8 s.
TEST_F(AudioSourceTest, PlayRestartsTheClipButLeavesOneShotsAlone) {
    radio->Play();
    radio->PlayOneShot({"tone_1s"});
    w.Seconds(0.7);
    radio->Play();  // from the start again: 1 s more
    w.Seconds(0.5);
    EXPECT_EQ(radio->VoiceCount(), 1) << "the one-shot ended, the restarted clip goes on";
    EXPECT_TRUE(radio->IsPlaying());
    w.Seconds(0.6);
    EXPECT_FALSE(radio->IsPlaying());
}

// Half of each 1 s play is used up before the pause, and the 3 s spent paused cost nothing. After
// UnPause, 0.4 s brings them to 0.9 s, still sounding, and 0.2 s more takes them past the end.
TEST_F(AudioSourceTest, PauseHoldsClipAndOneShotsWhereTheyAre) {
    radio->Play();
    radio->PlayOneShot({"tone_1s"});
    w.Seconds(0.5);
    radio->Pause();
    EXPECT_FALSE(radio->IsPlaying());
    w.Seconds(3.0);
    EXPECT_EQ(radio->VoiceCount(), 2) << "paused plays do not run out";
    radio->UnPause();
    EXPECT_TRUE(radio->IsPlaying());
    w.Seconds(0.4);
    EXPECT_EQ(radio->VoiceCount(), 2);
    w.Seconds(0.2);
    EXPECT_EQ(radio->VoiceCount(), 0);
}

// The radio has 0.5 s left when the global pause begins and ends within 0.6 s of its lifting. The
// jukebox's quarter second has not begun by then, so its own Pause keeps it whole until UnPause,
// and 0.3 s then finishes it.
TEST_F(AudioSourceTest, GlobalPauseHoldsEverySourceAndPlaysStartedDuringIt) {
    radio->Play();
    w.Seconds(0.5);
    Audio().SetPaused(true);
    jukebox->PlayOneShot({"tone_quarter"});  // recorded, but held from its start
    EXPECT_EQ(w.Count("audio_play", {{"object", "Jukebox"}}), 1u);
    w.Seconds(5.0);
    EXPECT_EQ(radio->VoiceCount(), 1);
    EXPECT_EQ(jukebox->VoiceCount(), 1);
    EXPECT_TRUE(radio->IsPlaying()) << "the global pause is not the source's own pause";

    // A source paused on its own stays paused when the global pause lifts.
    jukebox->Pause();
    Audio().SetPaused(false);
    w.Seconds(0.6);
    EXPECT_EQ(radio->VoiceCount(), 0);
    EXPECT_EQ(jukebox->VoiceCount(), 1);
    jukebox->UnPause();
    w.Seconds(0.3);
    EXPECT_EQ(jukebox->VoiceCount(), 0);
}

TEST_F(AudioSourceTest, FieldChangesReachWhatPlaysInTheSameFrame) {
    radio->loop = true;
    radio->Play();
    radio->PlayOneShot({"tone_quarter"}, 0.5f);
    // Long enough for three passes of the 1 s clip, and far past the 0.25 s one-shot.
    w.Seconds(3.0);
    EXPECT_EQ(radio->VoiceCount(), 1) << "the looping clip goes on, the one-shot never loops";

    radio->volume = 0.3f;
    radio->PlayOneShot({"tone_1s"}, 0.5f);
    w.E().FindByName("Radio")->transform.localPosition = {-2.0f, 0.0f, 7.0f};
    // The new volume and position reach the backend's voices when a frame runs, so the test steps
    // one before reading them.
    w.Frames(1);
    std::vector<float> gains;
    for (const auto& [id, voice] : Backend().Voices()) {
        gains.push_back(voice.params.gain);
        EXPECT_EQ(voice.params.position, glm::vec3(-2.0f, 0.0f, 7.0f));
        EXPECT_TRUE(voice.params.spatial);
    }
    // Gain is the source's volume times the play's own scale: 0.3 for the clip, and 0.3 x 0.5 =
    // 0.15 for the one-shot. The comparison also relies on the backend listing the clip, which
    // started earlier, first.
    EXPECT_EQ(gains, (std::vector<float>{0.3f, 0.15f}));

    radio->volume = 7.0f;  // out of range: clamped, never amplified
    radio->loop = false;
    w.Frames(1);
    EXPECT_FLOAT_EQ(Backend().Voices().begin()->second.params.gain, 1.0f);
    // Turning loop off lets the current pass finish; at most 1 s of it can be left, so 1.1 s is
    // enough.
    w.Seconds(1.1);
    EXPECT_EQ(radio->VoiceCount(), 0) << "with loop off the clip ends at its end";
}

TEST_F(AudioSourceTest, SwitchingTheSourceOffStopsItAndPlayOnAwakeStartsIt) {
    radio->Play();
    radio->PlayOneShot({"tone_1s"});
    engine::GameObject& object = radio->gameObject();
    // No frame runs between the switch and the checks, so the voices must go at once, from the
    // source and from the backend alike.
    object.SetActive(false);
    EXPECT_EQ(radio->VoiceCount(), 0);
    EXPECT_TRUE(Backend().Voices().empty());

    radio->playOnAwake = true;
    object.SetActive(true);
    EXPECT_EQ(radio->VoiceCount(), 1);
    // One play comes from the call to Play and one from waking up. The one-shot is not brought
    // back, which is why a single voice sounds.
    EXPECT_EQ(w.Count("audio_play", {{"object", "Radio"}, {"oneShot", false}}), 2u);

    jukebox->SetEnabled(false);
    jukebox->Play();  // a switched-off source is a content fault, not a play
    EXPECT_EQ(Faults(), 1u);
    EXPECT_EQ(jukebox->VoiceCount(), 0);
}

TEST_F(AudioSourceTest, ListenerFollowsTheMainCamera) {
    w.E().FindByName("Eye")->transform.localPosition = {5.0f, 2.0f, 1.0f};
    // The listener takes the camera's position during a frame, so the move shows only after one
    // has run.
    w.Frames(1);
    EXPECT_EQ(Backend().ListenerPosition(), glm::vec3(5.0f, 2.0f, 1.0f));
}

struct BadClip {
    const char* what;
    const char* clip;
    const char* fileText;  // written as sounds/<clip>.wav when set
    const char* fault;     // part of the fault line
};

// Adds the table row to the fixture, so each bad clip gets a fresh world with its own fault count.
class BadClips : public AudioSourceTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(BadClips, AreOneContentFaultAndNoPlay) {
    const BadClip& c = GetParam();
    // The temporary stream closes at the end of this statement, so the text is on disk before Play
    // looks for the clip. The world has already started, so the file has to be found at play time.
    if (c.fileText) std::ofstream(w.Dir() / "sounds" / (std::string(c.clip) + ".wav")) << c.fileText;
    jukebox->clip = {c.clip};
    jukebox->Play();
    jukebox->PlayOneShot({c.clip});
    w.Frames(2);
    EXPECT_EQ(jukebox->VoiceCount(), 0);
    EXPECT_EQ(w.Count("audio_play"), 0u);
    // Play and PlayOneShot report one fault each, and the two frames after them add none. The
    // assertion also guarantees that there is a last event to read below.
    ASSERT_EQ(Faults(), 2u);
    std::string text = w.Events().back().value("text", "");
    EXPECT_NE(text.find("AudioSource on Jukebox"), std::string::npos) << text;
    EXPECT_NE(text.find(c.fault), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadClips,
                         ::testing::Values(BadClip{"missing", "no_such_sound", nullptr, "sounds/no_such_sound.wav or .ogg"},
                                           BadClip{"garbage", "broken", "not a sound at all", "sounds/broken.wav: cannot read"},
                                           BadClip{"none", "", nullptr, "without a clip"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(AudioContent, ClipFieldTakesANameOrNullAndRefusesOthers) {
    TestWorld ok({{"Main", R"({"objects": [{"name": "A", "components": [
        {"type": "AudioSource", "clip": null, "volume": 0.5, "loop": true, "playOnAwake": true, "spatial": true}]}]})"}}, {});
    ok.Start();
    AudioSource* a = ok.Find("A")->GetComponent<AudioSource>();
    EXPECT_TRUE(a->clip.Empty());
    EXPECT_EQ(a->VoiceCount(), 0) << "play on awake without a clip stays silent";

    TestWorld bad({{"Main", R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": 3}]}]})"}}, {});
    std::vector<engine::ContentError> errors;
    // The scene is read straight from the content, without starting the world: a clip that is
    // neither a name nor null must yield no scene and one error that names its object.
    EXPECT_EQ(bad.E().GetContent().Scene("Main", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].objectPath, "A");
    EXPECT_NE(errors[0].message.find("sound clip name"), std::string::npos) << errors[0].ToString();
}

// The device backend, on OpenAL Soft's null driver: a device that opens everywhere.
TEST(OpenAlBackend, PlaysPausesAndStopsOnARealDevice) {
    // The final 0 keeps a value already set in the environment, so a run can choose another
    // driver.
    setenv("ALSOFT_DRIVERS", "null", 0);  // read by OpenAL Soft when it first opens a device
    auto backend = engine::OpenAlBackend::Open();
    if (!backend) GTEST_SKIP() << "no OpenAL device here (set ALSOFT_DRIVERS=null)";
    // This world is never started; it only lends its directory for the tone.
    TestWorld w({{"Main", R"({"objects": []})"}}, {});
    WriteTone(w.Dir() / "tone.wav", 2.0);
    std::string error;
    auto clip = engine::AudioClip::Load("tone", (w.Dir() / "tone.wav").string(), error);
    ASSERT_TRUE(clip) << error;
    // 16000 samples at 8000 a second come to exactly 2 s. That also leaves the voices below far
    // from their end during the few calls made on them.
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0);
    uint32_t a = backend->Start(*clip, {0.5f, true, true, {1.0f, 0.0f, 2.0f}}, false);
    uint32_t b = backend->Start(*clip, {1.0f, false, false, {}}, true);
    // The test treats 0 as no voice, and two plays of one clip must get different ids.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);
    backend->SetListener({0, 1, 0}, {0, 0, 1}, {0, 1, 0});
    backend->SetPaused(a, true);
    backend->SetPaused(b, false);
    EXPECT_FALSE(backend->Ended(a));
    EXPECT_FALSE(backend->Ended(b));
    backend->Stop(a);
    EXPECT_FALSE(backend->Ended(a)) << "a stopped voice is gone, not ended";

    // A voice of a clip whose samples are not read yet waits without ending, and plays once they come.
    auto header = engine::AudioClip::LoadHeader("tone", (w.Dir() / "tone.wav").string(), error);
    ASSERT_TRUE(header) << error;
    uint32_t waiting = backend->Start(*header, {1.0f, false, false, {}}, false);
    uint32_t held = backend->Start(*header, {1.0f, false, false, {}}, true);
    ASSERT_NE(waiting, 0u);
    EXPECT_FALSE(backend->Ended(waiting));
    // The samples go into the same clip object the voices were started with, and must be there
    // before SamplesRead tells the backend about it.
    header->samples = clip->samples;
    backend->SamplesRead(*header);
    EXPECT_FALSE(backend->Ended(waiting));
    EXPECT_FALSE(backend->Ended(held));
    backend->Stop(waiting);
    backend->Stop(held);
}

}  // namespace
