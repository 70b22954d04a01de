// soundgen OUTDIR: synthesises every sound of the game into OUTDIR.
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "Catalog.h"

namespace {

// Writes 16-bit WAV or Ogg Vorbis; an error text naming the file, or empty.
std::string Write(const soundgen::Signal& s, const std::string& path, bool ogg) {
    SF_INFO info{};
    info.samplerate = s.rate;
    info.channels = s.stereo ? 2 : 1;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return path + ": cannot write: " + sf_strerror(nullptr);
    // The quality must be set before the first frames are written, since the encoder is configured
    // by then.
    if (ogg) {
        double quality = 0.35;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // Samples are interleaved: in stereo, frame i takes slots 2i and 2i + 1; in mono, slot i.
    std::vector<float> frames(s.Frames() * size_t(info.channels));
    for (size_t i = 0; i < s.Frames(); ++i) {
        frames[i * size_t(info.channels)] = s.l[i];
        if (s.stereo) frames[i * 2 + 1] = s.r[i];
    }
    sf_count_t written = sf_writef_float(file, frames.data(), sf_count_t(s.Frames()));
    // The count is in frames, not single samples. The error text is fetched before sf_close, which
    // ends the handle's life.
    std::string error = written == sf_count_t(s.Frames()) ? "" : path + ": short write: " + sf_strerror(file);
    sf_close(file);
    return error;
}

}  // namespace

// Returns 2 for wrong usage and 1 if the directory or at least one sound failed; one failed write
// does not stop the others.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const auto& catalog = soundgen::Catalog();
    // Declared after `dir`, so on an early exit these futures are destroyed first and wait for
    // threads that still use it by reference.
    std::vector<std::future<std::string>> jobs;
    for (size_t i = 0; i < catalog.size(); ++i)
        jobs.push_back(std::async(std::launch::async, [&, i] {
            const soundgen::SoundRecipe& recipe = catalog[i];
            // The number passed to Render follows the catalog position, so inserting a recipe
            // shifts it for those behind it. Looping sounds become Ogg, the others WAV.
            return Write(soundgen::Render(recipe, 1000 + i), (dir / recipe.FileName()).string(), recipe.loop);
        }));
    // Results are collected in catalog order, so errors print in that order whichever thread
    // finishes first.
    int failures = 0;
    for (auto& job : jobs)
        if (std::string error = job.get(); !error.empty()) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            ++failures;
        }
    return failures ? 1 : 0;
}
