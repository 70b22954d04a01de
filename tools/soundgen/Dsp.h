#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// Small synthesis kit for the build-time sound generator: noise, oscillators,
// envelopes, filters, delay and reverb. Everything is per sample and seeded,
// so a run always writes the same files.
namespace soundgen {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// xorshift64*: the generator's own seeded noise source.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }
    float Uniform() { return float(Next() >> 40) / float(1 << 24); }  // [0, 1)
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }               // [-1, 1)
    float Range(float a, float b) { return a + (b - a) * Uniform(); }
    int Pick(int n) { return int(Next() % uint64_t(n)); }

private:
    uint64_t state_;
};

// A sound being built: one (mono) or two channels of float samples at `rate`.
struct Signal {
    int rate = 44100;
    bool stereo = false;
    std::vector<float> l, r;

    Signal(int sampleRate, bool twoChannels, double seconds);
    size_t Frames() const { return l.size(); }
    float Seconds(size_t frame) const { return float(frame) / float(rate); }
    size_t FrameAt(double seconds) const { return size_t(std::max(0.0, seconds) * rate); }
    // Adds a sample at `frame`, panned -1 (left) .. 1 (right) when stereo.
    void Add(size_t frame, float value, float pan = 0.0f);
    // Takes out any DC offset (a gentle high-pass well below hearing).
    void RemoveDc();
    // Cuts to `loopFrames`, cross-fading what lies beyond into the start, so the sound loops without a seam.
    void FoldLoop(size_t loopFrames);
    // Scales to `peak`, or less when that would make it louder than `maxRms`;
    // short fades at both ends avoid clicks.
    void Finish(float peak, float maxRms, double fadeIn, double fadeOut);
};

float Midi(float note);  // MIDI note number to Hz
float Sine(float phase);  // phase in cycles
float Saw(float phase);
float Square(float phase, float width = 0.5f);
float Triangle(float phase);
// 0..1: attack, then exponential decay with time constant `decay`.
float Pluck(float t, float attack, float decay);
// 0..1: linear attack, hold until `length - release`, linear release.
float Ar(float t, float attack, float release, float length);
float Smooth(float x);  // smoothstep on [0, 1], clamped

// RBJ biquad; cutoff may change every sample.
class Biquad {
public:
    enum Kind { LowPass, HighPass, BandPass };
    explicit Biquad(Kind kind) : kind_(kind) {}
    void Set(float rate, float cutoff, float q);
    float Process(float x);

private:
    Kind kind_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
public:
    void Set(float rate, float cutoff) { a_ = 1.0f - std::exp(-kTwoPi * cutoff / rate); }
    float Low(float x) { return y_ += a_ * (x - y_); }
    float High(float x) { return x - Low(x); }

private:
    float a_ = 1.0f, y_ = 0.0f;
};

// Feedback delay line, for echoes and combs.
class Delay {
public:
    Delay(size_t frames) : buffer_(std::max<size_t>(frames, 1), 0.0f) {}
    float Process(float x, float feedback, float damp = 0.0f);

private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
    float lowState_ = 0.0f;
};

// Schroeder reverb: parallel damped combs, then series all-passes.
class Reverb {
public:
    Reverb(int rate, float size, float damp, uint64_t seed);
    float Process(float x);

private:
    std::vector<Delay> combs_;
    std::vector<std::vector<float>> allpass_;
    std::vector<size_t> apPos_;
    float feedback_, damp_;
};

// Applies a reverb to a whole signal, mixing `wet` of it in (each channel its own room).
void AddReverb(Signal& s, float size, float damp, float wet, uint64_t seed);

}  // namespace soundgen
