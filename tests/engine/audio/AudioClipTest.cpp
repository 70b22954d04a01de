// Sound files that cannot be decoded whole: an error naming the file, never
// a crash, a leak or a clip made of what the header claims; the same error
// when only the header is wanted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"

namespace {

namespace fs = std::filesystem;

// The first `fraction` of a shipped sound, written beside the test's other files.
std::string Cut(const char* file, double fraction) {
    std::ifstream in(std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/sounds/" + file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t keep = fraction < 1.0 ? size_t(double(bytes.size()) * fraction) : size_t(fraction);
    fs::path out = testing::TempDir() + ("mireva_cut_" + std::to_string(keep) + "_" + file);
    std::ofstream(out, std::ios::binary).write(bytes.data(), std::streamsize(std::min(keep, bytes.size())));
    return out.string();
}

TEST(AudioClip, ACutFileIsAnErrorNamingIt) {
    struct Case {
        const char* file;
        double keep;  // below 1: a fraction of the file; else a count of bytes
        const char* message;
    };
    const Case cases[] = {
        {"amb_00_building.ogg", 0.5, "the sound ends early"},
        {"amb_00_building.ogg", 100, "cannot read the sound"},
    };
    for (const Case& c : cases) {
        std::string path = Cut(c.file, c.keep);
        std::string error, headerError;
        EXPECT_EQ(engine::AudioClip::Load("cut", path, error), nullptr) << path;
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(engine::AudioClip::LoadHeader("cut", path, headerError), nullptr) << path;
        EXPECT_EQ(headerError, error);
        fs::remove(path);
    }
}

// Read for its header alone, a sound has the format and length a whole read gives, and no samples.
TEST(AudioClip, AHeaderReadHasTheLengthOfAWholeRead) {
    for (const char* file : {"song_04_menu.ogg", "amb_01_rain.ogg", "sfx_02_switch_click.wav", "door_open.wav"}) {
        std::string path = std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/sounds/" + file, error;
        auto whole = engine::AudioClip::Load("a", path, error);
        auto header = engine::AudioClip::LoadHeader("a", path, error);
        ASSERT_TRUE(whole && header) << error;
        EXPECT_EQ(header->Frames(), whole->Frames()) << file;
        EXPECT_EQ(header->sampleRate, whole->sampleRate) << file;
        EXPECT_EQ(header->channels, whole->channels) << file;
        EXPECT_TRUE(header->samples.empty()) << file;
    }
}

TEST(AudioClip, ANameTooLongForAFileIsNoSound) {
    engine::AudioClipCache cache(std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/sounds");
    std::string error;
    EXPECT_EQ(cache.Get(std::string(300, 'x'), error), nullptr);
    EXPECT_EQ(error.rfind("no sound \"xxx", 0), 0u) << error;
}

// A clip read on a thread is the clip a plain read gives, errors too; a cache
// let go of while it reads stops reading (the game's exit waits for no song).
TEST(AudioClip, APrefetchedClipIsTheClipAPlainReadGives) {
    const std::string dir = std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/sounds";
    engine::AudioClipCache plain(dir), prefetched(dir);
    const char* names[] = {"song_04_menu", "sfx_01_pickup", "no_such_sound"};
    for (const char* name : names) {
        prefetched.Prefetch(name);
        prefetched.Prefetch(name);  // once is enough
    }
    prefetched.WaitForPrefetches();
    for (const char* name : names) {
        std::string plainError, prefetchedError;
        const engine::AudioClip* a = plain.Get(name, plainError);
        const engine::AudioClip* b = prefetched.Get(name, prefetchedError);
        EXPECT_EQ(prefetchedError, plainError) << name;
        ASSERT_EQ(a == nullptr, b == nullptr) << name;
        if (a) {
            auto whole = engine::AudioClip::Load(name, a->file, plainError);
            ASSERT_TRUE(whole) << plainError;
            EXPECT_TRUE(b->Decoded()) << name;
            EXPECT_EQ(b->samples, whole->samples) << name;
            EXPECT_EQ(b->Frames(), a->Frames()) << name;
            EXPECT_EQ(b->sampleRate, a->sampleRate) << name;
        }
    }
    engine::AudioClipCache abandoned(dir);
    for (const char* name : {"song_01_search", "song_02_arcade", "song_03_halls", "song_05_hunt"}) abandoned.Prefetch(name);
}

// A clip asked for before the reader has it comes at once from its header, with
// its length, and its samples follow from the reader, handed over once.
TEST(AudioClip, AClipNotReadYetComesFromItsHeaderAndItsSamplesFollow) {
    const std::string dir = std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/sounds";
    engine::AudioClipCache cache(dir);
    std::string error;
    auto whole = engine::AudioClip::Load("song_04_menu", dir + "/song_04_menu.ogg", error);
    const engine::AudioClip* early = cache.Get("song_04_menu", error);  // never prefetched: not read yet
    ASSERT_TRUE(whole && early) << error;
    EXPECT_FALSE(early->Decoded());
    EXPECT_EQ(early->Frames(), whole->Frames());
    int handed = 0;
    for (int i = 0; i < 2000 && !early->Decoded(); ++i) {  // ten seconds at most
        cache.TakeSamples([&](const engine::AudioClip& clip) {
            EXPECT_EQ(&clip, early);
            ++handed;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    cache.TakeSamples([&](const engine::AudioClip&) { ++handed; });
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(early->samples, whole->samples);
    EXPECT_EQ(cache.Get("song_04_menu", error), early) << "the same clip, kept";
}

}  // namespace
