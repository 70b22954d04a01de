/*
 * Implements the sample buffer and the oscillators, envelopes, filters and reverb that sounds are
 * built from. Oscillators and envelopes are pure functions of phase or time, while filters, delays
 * and reverbs carry state from sample to sample, so each channel needs its own instance. A mono
 * signal leaves `r` empty, and the whole-signal passes rely on that to skip it.
 */
#include "Dsp.h"

#include <algorithm>

namespace soundgen {

Signal::Signal(int sampleRate, bool twoChannels, double seconds)
    : rate(sampleRate), stereo(twoChannels), l(size_t(seconds * sampleRate), 0.0f) {
    if (stereo) r.assign(l.size(), 0.0f);
}

void Signal::Add(size_t frame, float value, float pan) {
    // Frames past the end are dropped, so a decaying tail may overrun the signal.
    if (frame >= l.size()) return;
    if (!stereo) {
        l[frame] += value;
        return;
    }
    // Equal-power panning, scaled so the centre matches mono: pan 0 gives pi/4, and 0.7071 *
    // 1.4142 is about 1 on both sides. Hard left gives 1.4142 and 0.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
    l[frame] += value * std::cos(angle) * 1.4142f;
    r[frame] += value * std::sin(angle) * 1.4142f;
}

void Signal::RemoveDc() {
    for (std::vector<float>* ch : {&l, &r}) {
        OnePole dc;
        dc.Set(float(rate), 12.0f);
        for (float& v : *ch) v = dc.High(v);
    }
}

void Signal::FoldLoop(size_t loopFrames) {
    // The inner min stops the unsigned subtraction from wrapping when the signal is shorter than
    // the loop; the tail is then 0 and the resize pads with silence.
    size_t tail = std::min(Frames() - std::min(Frames(), loopFrames), loopFrames);
    for (std::vector<float>* ch : {&l, &r}) {
        if (ch->empty()) continue;
        for (size_t i = 0; i < tail; ++i) {
            // At i = 0 the start is wholly the sample at `loopFrames`, which is what followed the
            // last kept frame, so the jump back is continuous.
            float u = 0.5f * kPi * float(i) / float(tail);  // equal-power: the two parts are unrelated
            (*ch)[i] = (*ch)[i] * std::sin(u) + (*ch)[loopFrames + i] * std::cos(u);
        }
        ch->resize(loopFrames);
    }
}

void Signal::Finish(float peak, float maxRms, double fadeIn, double fadeOut) {
    float max = 0.0f;
    double energy = 0.0;
    for (const std::vector<float>* ch : {&l, &r})
        for (float v : *ch) {
            max = std::max(max, std::abs(v));
            energy += double(v) * v;
        }
    float rms = float(std::sqrt(energy / double(l.size() + r.size())));
    // The stricter limit wins: with max 2 and rms 0.5, limits of 0.89 and 0.22 give 0.445 and
    // 0.44, so 0.44. Silence gets gain 0 instead of a division by zero.
    float gain = max > 0.0f ? std::min(peak / max, maxRms / rms) : 0.0f;
    size_t in = FrameAt(fadeIn), out = FrameAt(fadeOut), n = Frames();
    for (std::vector<float>* ch : {&l, &r})
        for (size_t i = 0; i < ch->size(); ++i) {
            float g = gain;
            if (i < in) g *= float(i) / float(in);
            // Written as a sum because `n - out` would wrap for a sound shorter than its fade.
            if (out && i + out > n) g *= float(n - i) / float(out);
            (*ch)[i] *= g;
        }
}

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
float Sine(float phase) { return std::sin(kTwoPi * phase); }
float Saw(float phase) { return 2.0f * (phase - std::floor(phase)) - 1.0f; }
// A pulse wave with its mean taken out, so narrow pulses add no DC offset.
float Square(float phase, float width) {
    // At width 0.3 the mean is -0.4, so the levels become 1.4 and -0.6.
    return (phase - std::floor(phase) < width ? 1.0f : -1.0f) - (2.0f * width - 1.0f);
}
float Triangle(float phase) { return 1.0f - 4.0f * std::abs(phase - std::floor(phase) - 0.5f); }

// Zero before t = 0, so callers can pass a delayed time; an attack of 0 starts straight at 1.
float Pluck(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float Ar(float t, float attack, float release, float length) {
    if (t < 0.0f || t > length) return 0.0f;
    float a = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    float r = release > 0.0f ? std::min(1.0f, (length - t) / release) : 1.0f;
    // When attack and release overlap, the ramps cross below 1: with all three times at 1 s the
    // peak is 0.5.
    return std::min(a, r);
}

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Only the coefficients change; the sample history stays, so a sweep runs on without restarting
// the filter. The clamp holds the cutoff below half the sample rate, and `q` must not be 0.
void Biquad::Set(float rate, float cutoff, float q) {
    float w = kTwoPi * std::clamp(cutoff, 10.0f, rate * 0.45f) / rate;
    float alpha = std::sin(w) / (2.0f * q), c = std::cos(w);
    float a0 = 1.0f + alpha;
    switch (kind_) {
        case LowPass: b0_ = (1 - c) / 2; b1_ = 1 - c; b2_ = (1 - c) / 2; break;
        case HighPass: b0_ = (1 + c) / 2; b1_ = -(1 + c); b2_ = (1 + c) / 2; break;
        case BandPass: b0_ = alpha; b1_ = 0; b2_ = -alpha; break;
    }
    b0_ /= a0; b1_ /= a0; b2_ /= a0;
    a1_ = -2.0f * c / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
}

float Delay::Process(float x, float feedback, float damp) {
    float out = buffer_[pos_];
    // Damping acts only on what is fed back, so each repeat gets duller while the first echo comes
    // out unfiltered.
    lowState_ = out * (1.0f - damp) + lowState_ * damp;
    buffer_[pos_] = x + lowState_ * feedback;
    pos_ = (pos_ + 1) % buffer_.size();
    return out;
}

// Size sets both the comb lengths and the feedback: 0.5 turns 29.7 ms into 32.67 ms plus up to 2
// ms of seeded jitter, with feedback 0.84. At size 1 it is 0.98, still below 1, so the tail dies
// away.
Reverb::Reverb(int rate, float size, float damp, uint64_t seed) : feedback_(0.7f + 0.28f * size), damp_(damp) {
    Rng rng(seed);
    for (float ms : {29.7f, 37.1f, 41.1f, 43.7f, 47.9f, 53.3f})
        combs_.emplace_back(size_t((ms * (0.6f + size) + rng.Range(0.0f, 2.0f)) * rate / 1000.0f));
    for (float ms : {5.0f, 1.7f}) {
        allpass_.emplace_back(size_t(ms * rate / 1000.0f), 0.0f);
        apPos_.push_back(0);
    }
}

float Reverb::Process(float x) {
    float sum = 0.0f;
    for (Delay& c : combs_) sum += c.Process(x, feedback_, damp_);
    sum /= float(combs_.size());
    for (size_t i = 0; i < allpass_.size(); ++i) {
        std::vector<float>& b = allpass_[i];
        float delayed = b[apPos_[i]];
        float y = -sum * 0.5f + delayed;
        b[apPos_[i]] = sum + delayed * 0.5f;
        apPos_[i] = (apPos_[i] + 1) % b.size();
        sum = y;
    }
    return sum;
}

// The signal keeps its length, so a reverb tail is cut at its end. Successive seeds give left and
// right different comb lengths.
void AddReverb(Signal& s, float size, float damp, float wet, uint64_t seed) {
    uint64_t channelSeed = seed;
    for (std::vector<float>* ch : {&s.l, &s.r}) {
        if (ch->empty()) continue;
        Reverb room(s.rate, size, damp, channelSeed++);
        // The dry part drops by only half of `wet`: 0.4 keeps 0.8 of it and adds the room at 1.2.
        for (float& v : *ch) v = v * (1.0f - wet * 0.5f) + room.Process(v) * wet * 3.0f;
    }
}

}  // namespace soundgen
