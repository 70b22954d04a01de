// Song slots with their ramps, fade-outs that outlive a new song, the
// background channels and the numbered one-shot sounds.
#include <gtest/gtest.h>

#include "audio/EfectosSonido.h"
#include "audio/Musica.h"
#include "audio/MusicaBG.h"
#include "shell/MasterWorld.h"

namespace {

using gametest::MasterWorld;

// Drives the song player, the two background channels and the one-shot sounds on MasterOBJ through
// simulated time, and checks both the audio sources and the events they leave in the trace. Source
// 0 carries the songs, 1 the one-shots, 2 and 3 the background. A test makes a request, lets
// Seconds or Frames run the waits and ramps, then reads the state. Timed checks come in pairs, one
// just before the deadline and one just after, so the steps add up and their order matters.
TEST(Musica, SongStartsAfterItsWaitAtHalfVolumeFromItsSlot) {
    MasterWorld w;
    auto& track = w.Source(0);
    EXPECT_FLOAT_EQ(track.volume, 0.5f) << "set when created";
    w.Get<mireva::Musica>("MasterOBJ").ReproducirMusica(3, 1.0f);
    // Together with the next step this brackets the 1 s wait: silent at 0.95 s, playing at 1.05 s.
    w.Seconds(0.95);
    EXPECT_FALSE(track.IsPlaying());
    w.Seconds(0.1);
    EXPECT_TRUE(track.IsPlaying());
    EXPECT_EQ(track.clip.name, "song_3");
    EXPECT_FLOAT_EQ(track.volume, 0.5f);
    EXPECT_EQ(w.Count("song", {{"slot", 3}, {"action", "start"}}), 1u);
}

TEST(Musica, SlotOutsideTheFiveRestartsTheCurrentClip) {
    // The slots run from 0 to 4, so 5 and -1 are the nearest values outside on either side.
    for (int slot : {5, -1}) {
        MasterWorld w;
        auto& music = w.Get<mireva::Musica>("MasterOBJ");
        music.ReproducirMusica(1, 0.0f);
        w.Seconds(2.0);
        music.ReproducirMusica(slot, 0.5f);
        w.Seconds(0.6);
        EXPECT_EQ(w.Source(0).clip.name, "song_1");
        // The event names slot 1, not the slot asked for: one start from the first request and one
        // from the restart.
        EXPECT_EQ(w.Count("song", {{"slot", 1}, {"action", "start"}}), 2u) << "slot " << slot;
        EXPECT_EQ(w.Count("audio_play", {{"clip", "song_1"}}), 2u) << "played again from its start";
    }
}

TEST(Musica, FadeOutTakesAboutOneSecondFromHalfVolumeAndEndsTheTrack) {
    MasterWorld w;
    auto& music = w.Get<mireva::Musica>("MasterOBJ");
    music.ReproducirMusica(0, 0.0f);
    w.Seconds(0.1);
    music.DetenerMusica(0.0f);
    // The stop has to fall between 0.9 s and 1.05 s after the request.
    w.Seconds(0.9);
    EXPECT_TRUE(w.Source(0).IsPlaying());
    w.Seconds(0.15);
    EXPECT_FALSE(w.Source(0).IsPlaying());
    EXPECT_TRUE(w.Source(0).clip.Empty());
    // The volume is left at zero when the track ends, not put back to 0.5.
    EXPECT_FLOAT_EQ(w.Source(0).volume, 0.0f);
    EXPECT_EQ(w.Count("song", {{"slot", 0}, {"action", "stop"}}), 1u);
}

TEST(Musica, FadeOutOfASilentTrackStopsAtOnce) {
    MasterWorld w;
    // 0.01 already counts as faded, so a single frame is enough to report the stop.
    w.Source(0).volume = 0.01f;
    w.Get<mireva::Musica>("MasterOBJ").DetenerMusica(0.0f);
    w.Frames(1);
    EXPECT_EQ(w.Count("song", {{"action", "stop"}}), 1u);
}

TEST(Musica, FadeOutStillRunningEndsANewSong) {
    MasterWorld w;
    auto& music = w.Get<mireva::Musica>("MasterOBJ");
    music.ReproducirMusica(0, 0.0f);
    w.Seconds(0.5);
    music.DetenerMusica(0.0f);
    w.Seconds(0.3);
    music.ReproducirMusica(1, 0.0f);  // the fade-out goes on lowering the new song
    // The fade is now 0.5 s old, about half way, so the new song is still heard; 1.5 s later it
    // has been ended as well.
    w.Seconds(0.2);
    EXPECT_TRUE(w.Source(0).IsPlaying());
    w.Seconds(1.5);
    EXPECT_FALSE(w.Source(0).IsPlaying());
    // The stop is reported for slot 1, the song on the track when the fade ends, not slot 0, for
    // which it was asked.
    EXPECT_EQ(w.Count("song", {{"slot", 1}, {"action", "stop"}}), 1u);
}

TEST(MusicaBG, RequestsStartTheirChannelAndRestartItAtItsVolume) {
    struct Case {
        int request;
        int source;
        float volume;
    };
    // Request 0 drives source 2 at volume 0.5, request 1 source 3 at 0.3.
    for (Case c : {Case{0, 2, 0.5f}, Case{1, 3, 0.3f}}) {
        MasterWorld w;
        w.Get<mireva::MusicaBG>("MasterOBJ").RecibirMusica(c.request, 2);
        w.Seconds(1.95);
        EXPECT_FALSE(w.Source(c.source).IsPlaying());
        // The tiny excess puts the total just past the 2 s wait, so rounding cannot leave the
        // clock short of it.
        w.Seconds(0.05 + 1e-6);
        EXPECT_TRUE(w.Source(c.source).IsPlaying()) << "started at once";
        w.Frames(3);
        EXPECT_FLOAT_EQ(w.Source(c.source).volume, c.volume);
        EXPECT_EQ(w.Count("background", {{"source", c.source}, {"action", "start"}}), 2u) << "restarted";
        // 5 - source gives the other channel: 3 for 2, and 2 for 3.
        EXPECT_FALSE(w.Source(5 - c.source).IsPlaying()) << "the other channel stays silent";
    }
    MasterWorld w;
    // Request 2 belongs to neither channel and leaves no event at all.
    w.Get<mireva::MusicaBG>("MasterOBJ").RecibirMusica(2, 0);
    w.Frames(5);
    EXPECT_EQ(w.Count("background"), 0u);
}

TEST(MusicaBG, AStopWaitsThenFadesTheChannelOutAtHalfAVolumeASecond) {
    MasterWorld w;
    auto& background = w.Get<mireva::MusicaBG>("MasterOBJ");
    background.RecibirMusica(0, 0);
    w.Frames(5);
    // An ASSERT, because the times below hold only for a fade that starts from 0.5.
    ASSERT_FLOAT_EQ(w.Source(2).volume, 0.5f);
    const double t0 = w.E().GetTime().time;
    background.DetenerMusica(2, 1);
    // 0.9 s into the fade the volume is about 0.5 - 0.9 * 0.5 = 0.05, low but still above the 0.01
    // at which it stops.
    w.Seconds(1.9);
    EXPECT_TRUE(w.Source(2).IsPlaying()) << "1 s of wait, then 0.5 -> 0.01 takes 0.98 s";
    EXPECT_LT(w.Source(2).volume, 0.5f);
    w.Seconds(0.15);
    EXPECT_FALSE(w.Source(2).IsPlaying());
    EXPECT_FLOAT_EQ(w.Source(2).volume, 0.0f);
    std::vector<double> stops;
    for (const auto& e : w.W().Events())
        if (e["kind"] == "background" && e["action"] == "stop") stops.push_back(e["t"].get<double>() - t0);
    ASSERT_EQ(stops.size(), 1u);
    // 1 s of wait plus 0.49 / 0.5 = 0.98 s of fade, give or take two frames at 60 a second.
    EXPECT_NEAR(stops.front(), 1.98, 2.0 / 60.0);
}

TEST(EfectosSonido, EveryNumberPlaysItsClipOnTheEffectsSourceAndOverlaps) {
    MasterWorld w;
    auto& sounds = w.Get<mireva::EfectosSonido>("MasterOBJ");
    EXPECT_FLOAT_EQ(w.Source(1).volume, 0.5f);
    // No frame runs between the requests, so a sound that replaced the one before would show in
    // the voice count below.
    for (int n = 0; n <= 18; ++n) sounds.ReproducirSonido(n);
    for (int n = 0; n <= 18; ++n) {
        EXPECT_EQ(w.Count("sound", {{"number", n}}), 1u);
        EXPECT_EQ(w.Count("audio_play", {{"clip", "sfx_" + std::to_string(n)}, {"oneShot", true}}), 1u);
    }
    EXPECT_EQ(w.Source(1).VoiceCount(), 19) << "all in the same frame, all sounding";
    EXPECT_EQ(w.Faults(), 0u);
}

TEST(EfectosSonido, NumberOutsideTheClipListIsAContentFault) {
    MasterWorld w;
    auto& sounds = w.Get<mireva::EfectosSonido>("MasterOBJ");
    // 19 is the first number past the last clip, 18. Each bad number counts one fault and plays
    // nothing.
    for (int n : {19, -1, 1000}) sounds.ReproducirSonido(n);
    EXPECT_EQ(w.Faults(), 3u);
    EXPECT_EQ(w.Count("sound"), 0u);
    sounds.ReproducirSonido(2);
    EXPECT_EQ(w.Count("sound"), 1u) << "the game carries on";
}

TEST(EfectosSonido, ContentRampsFadeASourceOutAndBringItBack) {
    MasterWorld w;
    auto& sounds = w.Get<mireva::EfectosSonido>("MasterOBJ");
    auto& channel = w.Source(2);
    channel.volume = 0.5f;
    channel.Play();
    // Source 2 after a wait of 1 s: the same times as a background stop, still playing at 1.9 s
    // and silent by 2.05 s.
    sounds.DetenerSonido(2, 1);
    w.Seconds(1.9);
    EXPECT_TRUE(channel.IsPlaying());
    w.Seconds(0.15);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_FLOAT_EQ(channel.volume, 0.0f);
    // Raising the volume also starts the stopped source again. It stands at 0.5 after three
    // frames, although 0.9 is passed here.
    sounds.SubirVolumen(2, 0.9f);
    w.Frames(3);
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_FLOAT_EQ(channel.volume, 0.5f);
}

}  // namespace
