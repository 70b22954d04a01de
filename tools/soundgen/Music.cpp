/*
 * Builds seven stereo tracks by adding notes and filtered noise into one signal passed in by the
 * caller, so voices may overlap freely. Small helpers render one voice each, sample by sample, and
 * keep their filters local, so no filter state leaks from one note to the next. The track
 * functions place these voices on a time grid or at random moments. Reverb comes last in each
 * track because it has to work on the finished mix. Random numbers come from one shared generator,
 * so adding, removing or moving a draw changes those after it.
 */
#include "Music.h"

#include <algorithm>

#include "Effects.h"

namespace soundgen {
namespace {

// A slow, dark pad note: three detuned saws through a breathing low-pass.
void Pad(Signal& s, double start, double length, float note, float gain, float pan, float cutoff) {
    Biquad low(Biquad::LowPass);
    const float f = Midi(note);
    size_t from = s.FrameAt(start), n = s.FrameAt(length);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(s.rate);
        // Retuning once per 32 samples saves work, and i = 0 qualifies, so the filter is set
        // before its first sample. The note number offsets the sweep, so pads a few semitones
        // apart do not breathe in step.
        if (i % 32 == 0) low.Set(float(s.rate), cutoff * (1.0f + 0.3f * Sine(t * 0.13f + note * 0.1f)), 0.7f);
        // The outer saws run 0.4 % above and below the middle one: at 100 Hz they drift against it
        // once every 2.5 s, which gives the slow movement.
        float v = Saw(f * t) + Saw(f * 1.004f * t + 0.3f) + Saw(f * 0.996f * t + 0.6f);
        s.Add(from + i, low.Process(v) * gain * Ar(t, float(length) * 0.3f, float(length) * 0.4f, float(length)), pan);
    }
}

// A short, soft square-wave note, like a tired arcade cabinet.
void Chip(Signal& s, double start, float note, float gain, float pan, float decay) {
    Biquad low(Biquad::LowPass);
    low.Set(float(s.rate), 1800.0f, 0.7f);
    const float f = Midi(note);
    // Rendering stops after five decays, 0.4 s for a decay of 0.08.
    size_t from = s.FrameAt(start), n = s.FrameAt(decay * 5.0);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(s.rate);
        float v = Square(f * t, 0.25f) + 0.5f * Square(f * 1.006f * t, 0.5f);
        s.Add(from + i, low.Process(v) * Pluck(t, 0.004f, decay) * gain, pan);
    }
}

// A low heartbeat kick.
void Kick(Signal& s, double start, float gain) {
    float phase = 0.0f;
    size_t from = s.FrameAt(start), n = s.FrameAt(0.4);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(s.rate);
        // The pitch falls from 115 Hz towards 45 Hz, about 71 Hz after 30 ms. Phase is summed step
        // by step because multiplying a changing frequency by t would bend the pitch wrongly.
        phase += (45.0f + 70.0f * std::exp(-t / 0.03f)) / float(s.rate);
        s.Add(from + i, Sine(phase) * Pluck(t, 0.002f, 0.09f) * gain);
    }
}

// Noise through a band-pass whose centre and level follow `shape(t)` (0..1).
template <class F>
void NoiseBed(Signal& s, Rng& rng, float lowHz, float highHz, float q, float gain, F shape) {
    // Each side has its own filter and its own noise draws, so left and right stay unrelated and
    // the bed sounds wide. Samples go straight into both channels, so the signal must be stereo.
    Biquad bandL(Biquad::BandPass), bandR(Biquad::BandPass);
    for (size_t i = 0; i < s.Frames(); ++i) {
        float t = s.Seconds(i), k = shape(t);
        if (i % 32 == 0) {
            bandL.Set(float(s.rate), lowHz + (highHz - lowHz) * k, q);
            // Only the swept part is scaled by 0.93, so the sides share one centre when k is 0 or
            // when lowHz equals highHz.
            bandR.Set(float(s.rate), lowHz + (highHz - lowHz) * k * 0.93f, q);
        }
        s.l[i] += bandL.Process(rng.Bipolar()) * gain * k;
        s.r[i] += bandR.Process(rng.Bipolar()) * gain * k;
    }
}

// Phase of a slow wave that repeats `cycles` times over `loop` seconds, so loops stay seamless.
float LoopLfo(float t, float loop, float cycles) { return 0.5f + 0.5f * Sine(t * cycles / loop); }

}  // namespace

void SongSearch(Signal& s, Rng& rng) {
    const float loop = 48.0f;
    Pad(s, 0.0, s.Seconds(s.Frames()), 38, 0.25f, 0.0f, 300.0f);
    // 96 half-second beats fill the 48 s loop and six more run 3 s into the tail. As 96 is a
    // multiple of 8, beat 96 repeats beat 0 with the same note, accent and bell side.
    for (int beat = 0; beat < 96 + 6; ++beat) {
        float accent = beat % 4 == 0 ? 1.0f : 0.55f;
        Chip(s, beat * 0.5, beat % 8 == 7 ? 39 : 26, 0.35f * accent, 0.0f, 0.08f);
        if (beat % 2 == 0) Bell(s, beat * 0.5, 2800.0f, 0.05f, 0.01f, beat % 4 ? 0.6f : -0.6f);
    }
    // The 12 s spacing divides the loop, so the fifth pair, at 50 s, matches the first at 2 s.
    for (int k = 0; k < 5; ++k) {
        Pad(s, k * 12.0 + 2.0, 9.0, 63, 0.12f, -0.5f, 1200.0f);
        Pad(s, k * 12.0 + 2.0, 9.0, 69, 0.12f, 0.5f, 1200.0f);
    }
    NoiseBed(s, rng, 200.0f, 500.0f, 1.0f, 0.15f, [&](float t) { return LoopLfo(t, loop, 2.0f); });
    AddReverb(s, 0.7f, 0.4f, 0.35f, 100);
}

void SongArcade(Signal& s, Rng& rng) {
    const float roots[] = {57, 53, 50, 52};  // A minor, F, D minor, E
    const int chord[4][3] = {{0, 3, 7}, {0, 4, 7}, {0, 3, 7}, {0, 4, 8}};
    // Eight 5 s bars make 40 s; the ninth carries the first chord on into the tail. Pads last 5.5
    // s, so neighbouring chords overlap by half a second.
    for (int bar = 0; bar < 8 + 1; ++bar) {
        int c = bar % 4;
        Pad(s, bar * 5.0, 5.5, roots[c] - 24, 0.22f, 0.0f, 400.0f);
        for (int step = 0; step < 40; ++step) {
            const int up[] = {0, 1, 2, 1, 2, 0, 1, 2};
            // Each run of eight steps walks the chord, and every second run is an octave higher.
            // In bar 1, step 10 gives 53 + 7 + 12 = 72.
            float note = roots[c] + float(chord[c][up[step % 8]]) + (step % 16 >= 8 ? 12.0f : 0.0f);
            float pan = Sine(float(step) / 40.0f) * 0.7f;
            Chip(s, bar * 5.0 + step * 0.125, note, 0.12f, pan, 0.09f);
        }
    }
    // A constant shape holds the centres still, at 2500 Hz on the left and 2430 Hz on the right.
    NoiseBed(s, rng, 1500.0f, 2500.0f, 4.0f, 0.03f, [](float) { return 1.0f; });
    AddReverb(s, 0.8f, 0.5f, 0.45f, 200);
}

void SongHalls(Signal& s, Rng& rng) {
    const float loop = 56.0f;
    double length = s.Seconds(s.Frames());
    Pad(s, 0.0, length, 36, 0.22f, -0.2f, 220.0f);
    Pad(s, 0.0, length, 43, 0.16f, 0.2f, 260.0f);
    NoiseBed(s, rng, 250.0f, 1100.0f, 2.0f, 0.25f, [&](float t) { return LoopLfo(t, loop, 3.0f); });
    const float bells[] = {60, 61, 55, 67, 61, 58};
    double at = 1.5;
    // Gaps of 5 to 9 s are random, so the number of bells varies with the generator. None starts
    // at or after 56 s; only the ringing of the last ones can reach the tail.
    for (int k = 0; at < loop; ++k) {
        Bell(s, at, Midi(bells[k % 6]), 0.22f, 2.2f, rng.Range(-0.8f, 0.8f));
        at += rng.Range(5.0f, 9.0f);
    }
    AddReverb(s, 0.95f, 0.5f, 0.5f, 300);
}

void SongMenu(Signal& s, Rng&) {
    const float chords[6][3] = {{48, 55, 63}, {44, 51, 60}, {41, 48, 56}, {43, 50, 59}, {48, 55, 63}, {39, 46, 55}};
    // Six 8 s chords make 48 s, and the seventh pass wraps to the first chord for the tail. The
    // three voices are panned to -0.5, 0 and 0.5.
    for (int c = 0; c < 6 + 1; ++c)
        for (int v = 0; v < 3; ++v) Pad(s, c * 8.0, 9.0, chords[c % 6][v], 0.1f, float(v - 1) * 0.5f, 700.0f);
    // A music box, a little out of tune, playing its tune twice with a changed ending.
    const float tune[] = {75, 74, 72, 67, 68, 67, 63, 62, 63, 67, 72, 74, 75, 0, 74, 72,
                          68, 67, 65, 63, 62, 63, 65, 67, 68, 0, 67, 63, 62, 59, 60, 0};
    for (int k = 0; k < 48 + 2; ++k) {
        float note = tune[k % 32];
        if (k >= 32 && k % 32 > 27) note = tune[(k % 32) - 8];
        // A zero in the tune is a rest. Odd steps come half a second late, so notes fall at 0,
        // 1.5, 2, 3.5 s and so on.
        if (note > 0.0f) Bell(s, k * 1.0 + 0.5 * (k % 2), Midi(note) * 1.004f, 0.22f, 0.7f, (k % 2) ? 0.4f : -0.4f);
    }
    AddReverb(s, 0.85f, 0.45f, 0.45f, 400);
}

void SongHunt(Signal& s, Rng& rng) {
    const float loop = 40.0f;
    for (int beat = 0; beat < 44; ++beat) {
        Kick(s, beat * 1.0, 0.3f);
        Kick(s, beat * 1.0 + 0.22, 0.2f);
    }
    Biquad lowL(Biquad::LowPass);
    for (size_t i = 0; i < s.Frames(); ++i) {
        float t = s.Seconds(i);
        // Time within the current quarter second restarts the pluck four times a second, while the
        // saws run on from t without a break in phase.
        float step = std::fmod(t, 0.25f);
        if (i % 32 == 0) lowL.Set(float(s.rate), 200.0f + 900.0f * LoopLfo(t, loop, 5.0f), 2.0f);
        float v = Saw(Midi(30) * t) + Saw(Midi(30) * 1.01f * t);
        s.Add(i, lowL.Process(v) * Pluck(step, 0.005f, 0.08f) * 0.35f);
    }
    for (int k = 0; k < 6; ++k) {
        Pad(s, k * 8.0 + 4.0, 1.6, 54, 0.07f, -0.6f, 2500.0f);
        Pad(s, k * 8.0 + 4.0, 1.6, 55, 0.07f, 0.6f, 2500.0f);
        Pad(s, k * 8.0 + 4.0, 1.6, 60, 0.06f, 0.0f, 2500.0f);
    }
    // The ramp rises from 0 at 14 s to 1 at 20 s, then starts over, twice per 40 s loop. Before 14
    // s the argument is negative, so this relies on Smooth holding it at 0.
    NoiseBed(s, rng, 800.0f, 5000.0f, 2.0f, 0.12f,
             [&](float t) { return Smooth((std::fmod(t, 20.0f) - 14.0f) / 6.0f); });
    AddReverb(s, 0.6f, 0.4f, 0.3f, 500);
}

void AmbienceBuilding(Signal& s, Rng& rng) {
    const float loop = 30.0f;
    Biquad roomL(Biquad::LowPass), roomR(Biquad::LowPass);
    roomL.Set(float(s.rate), 140.0f, 0.7f);
    roomR.Set(float(s.rate), 150.0f, 0.7f);
    for (size_t i = 0; i < s.Frames(); ++i) {
        s.l[i] += roomL.Process(rng.Bipolar()) * 0.8f;
        s.r[i] += roomR.Process(rng.Bipolar()) * 0.8f;
    }
    // Both waves complete whole cycles in 30 s, so their product meets itself at the loop point.
    // The level stays between 0.2 and 1, so the wind never dies out.
    NoiseBed(s, rng, 300.0f, 900.0f, 3.0f, 0.4f,
             [&](float t) { return 0.2f + 0.8f * LoopLfo(t, loop, 2.0f) * LoopLfo(t, loop, 5.0f); });
    for (double at : {3.5, 11.0, 19.5, 26.0}) {
        // The creak is rendered alone in a mono scratch signal, then mixed in at its time and pan.
        // Two seconds leave room for the longest length drawn, 1.6 s.
        Signal creak(s.rate, false, 2.0);
        Creak(creak, rng, 0.0, rng.Range(0.8f, 1.6f), 30.0f, rng.Range(90.0f, 200.0f), 0.5f);
        float pan = rng.Range(-0.9f, 0.9f);
        for (size_t i = 0; i < creak.Frames(); ++i) s.Add(s.FrameAt(at) + i, creak.l[i], pan);
    }
    for (double at : {7.0, 7.9, 15.2, 23.4}) Bell(s, at, 2200.0f, 0.05f, 0.03f, 0.7f);
    AddReverb(s, 0.8f, 0.5f, 0.35f, 600);
}

void AmbienceRain(Signal& s, Rng& rng) {
    NoiseBed(s, rng, 3000.0f, 3000.0f, 0.7f, 0.35f, [](float) { return 1.0f; });
    for (size_t i = 0; i < s.Frames(); ++i) {
        // Each frame starts a drop with probability 40 / rate, which averages 40 drops a second at
        // any sample rate.
        if (rng.Uniform() > 40.0f / float(s.rate)) continue;
        Biquad band(Biquad::BandPass);
        band.Set(float(s.rate), rng.Range(1500.0f, 6000.0f), 6.0f);
        float gain = rng.Range(0.2f, 1.0f), pan = rng.Bipolar();
        // With a 4 ms decay, 30 ms is 7.5 time constants; the drop has faded to about 0.05 % when
        // it is cut.
        for (size_t k = 0, n = s.FrameAt(0.03); k < n; ++k)
            s.Add(i + k, band.Process(rng.Bipolar()) * std::exp(-float(k) / (0.004f * float(s.rate))) * gain, pan);
    }
    Biquad thunder(Biquad::LowPass);
    thunder.Set(float(s.rate), 90.0f, 0.7f);
    for (size_t i = 0; i < s.Frames(); ++i) {
        float t = s.Seconds(i);
        // Shifting t by 12 s starts the roll there and ends it at 18.5 s. Earlier times are
        // negative, so Ar has to return 0 for them.
        s.Add(i, thunder.Process(rng.Bipolar()) * 3.0f * Ar(t - 12.0f, 1.5f, 4.0f, 6.5f), -0.3f);
    }
    AddReverb(s, 0.5f, 0.6f, 0.2f, 700);
}

}  // namespace soundgen
