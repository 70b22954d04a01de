#include "Effects.h"

#include <algorithm>

namespace soundgen {
namespace {

// Runs `f(frame, t)` for every frame of the signal.
template <class F>
void EachFrame(Signal& s, F f) {
    for (size_t i = 0; i < s.Frames(); ++i) f(i, s.Seconds(i));
}

// A short burst of filtered noise: clicks, knocks, latches.
void Click(Signal& s, Rng& rng, double start, float centre, float q, float decay, float gain) {
    Biquad band(Biquad::BandPass);
    band.Set(float(s.rate), centre, q);
    size_t from = s.FrameAt(start), n = s.FrameAt(decay * 8.0);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(s.rate);
        s.Add(from + i, band.Process(rng.Bipolar()) * std::exp(-t / decay) * gain * 4.0f);
    }
}

// A damped sine thump that glides from `fromHz` to `toHz`.
void Thump(Signal& s, double start, float fromHz, float toHz, float decay, float gain) {
    float phase = 0.0f;
    size_t from = s.FrameAt(start), n = s.FrameAt(decay * 7.0);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(s.rate);
        float f = toHz + (fromHz - toHz) * std::exp(-t / (decay * 0.4f));
        phase += f / float(s.rate);
        s.Add(from + i, Sine(phase) * Pluck(t, 0.002f, decay) * gain);
    }
}

// A voiced syllable through two formant filters: laughs, wails, choirs.
struct Voice {
    Biquad f1{Biquad::BandPass}, f2{Biquad::BandPass};
    float phase = 0.0f;
    float Step(Signal& s, Rng& rng, float pitch, float formant1, float formant2, float breath) {
        phase += pitch / float(s.rate);
        f1.Set(float(s.rate), formant1, 6.0f);
        f2.Set(float(s.rate), formant2, 8.0f);
        float source = Saw(phase) * 0.7f + rng.Bipolar() * breath;
        return f1.Process(source) + 0.6f * f2.Process(source);
    }
};

void Laugh(Signal& s, Rng& rng, float pitch, float syllable, int count, float f1, float f2, float rise) {
    Voice v;
    EachFrame(s, [&](size_t i, float t) {
        int k = int(t / syllable);
        float local = t - float(k) * syllable;
        float env = k < count ? Pluck(local, 0.02f, syllable * 0.28f) : 0.0f;
        float p = pitch * (1.0f + rise * float(k) / float(count)) * (1.0f + 0.04f * Sine(t * 5.5f)) *
                  (1.0f - 0.15f * local / syllable);
        s.l[i] += v.Step(s, rng, p, f1, f2, 0.35f) * env;
    });
    AddReverb(s, 0.5f, 0.4f, 0.35f, 11);
}

}  // namespace

void Bell(Signal& s, double start, float freq, float gain, float decay, float pan) {
    size_t from = s.FrameAt(start), n = s.FrameAt(decay * 6.0);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(s.rate);
        float index = 2.5f * std::exp(-t / (decay * 0.3f));
        float v = Sine(freq * t + index * Sine(freq * 3.51f * t) / kTwoPi) * Pluck(t, 0.003f, decay);
        s.Add(from + i, v * gain, pan);
    }
}

void Creak(Signal& s, Rng& rng, double start, double length, float lowHz, float highHz, float gain) {
    Biquad body1(Biquad::BandPass), body2(Biquad::BandPass);
    body1.Set(float(s.rate), 650.0f, 5.0f);
    body2.Set(float(s.rate), 1450.0f, 7.0f);
    float phase = 0.0f, wobble = rng.Range(0.0f, 6.0f);
    size_t from = s.FrameAt(start), n = s.FrameAt(length);
    for (size_t i = 0; i < n; ++i) {
        float u = float(i) / float(n), t = float(i) / float(s.rate);
        float rate = lowHz + (highHz - lowHz) * (0.5f + 0.5f * Sine(u * 1.3f + 0.1f * Sine(t * 3.0f + wobble)));
        float before = phase;
        phase += rate / float(s.rate);
        float pulse = std::floor(phase) != std::floor(before) ? rng.Range(0.5f, 1.0f) : 0.0f;
        float v = body1.Process(pulse) + body2.Process(pulse) * 0.7f;
        s.Add(from + i, v * Ar(float(t), 0.08f, 0.2f, float(length)) * gain * 6.0f);
    }
}

// 0: the arcade room wakes: a surge of current and rising machine blips.
void ArcadeSurge(Signal& s, Rng& rng) {
    Biquad sweep(Biquad::BandPass);
    EachFrame(s, [&](size_t i, float t) {
        sweep.Set(float(s.rate), 200.0f * std::pow(20.0f, std::min(1.0f, t / 1.2f)), 3.0f);
        float crackle = rng.Uniform() > 0.995f ? rng.Bipolar() : 0.0f;
        s.l[i] += (sweep.Process(rng.Bipolar()) * 1.5f + crackle) * Ar(t, 0.05f, 0.8f, 2.2f);
        int step = int(t * 16.0f);
        float note = 57.0f + float((step * 5) % 12) + float(step / 8) * 2.0f;
        s.l[i] += Square(Midi(note) * t, 0.3f) * 0.18f * Ar(t - 0.3f, 0.01f, 0.5f, 1.8f);
    });
    AddReverb(s, 0.4f, 0.5f, 0.25f, 1);
}

// 1: something taken or laid: a small bright two-note chime.
void Pickup(Signal& s, Rng&) {
    Bell(s, 0.0, Midi(88), 0.6f, 0.12f);
    Bell(s, 0.07, Midi(95), 0.5f, 0.18f);
}

// 2: the light switch: a two-stage plastic toggle.
void SwitchClick(Signal& s, Rng& rng) {
    Click(s, rng, 0.003, 2400.0f, 2.0f, 0.004f, 1.0f);
    Click(s, rng, 0.007, 900.0f, 6.0f, 0.012f, 0.6f);
    Click(s, rng, 0.06, 3100.0f, 2.0f, 0.003f, 0.4f);
}

// 3: the jump scare's final hit: a dissonant orchestral stab with a noise blast.
void ScareHit(Signal& s, Rng& rng) {
    Biquad low(Biquad::LowPass);
    const float notes[] = {36, 37, 49, 55, 56, 67, 68};
    EachFrame(s, [&](size_t i, float t) {
        float v = 0.0f;
        for (float n : notes) v += Saw(Midi(n) * t * (1.0f + 0.003f * Sine(t * 6.0f + n)));
        low.Set(float(s.rate), 200.0f + 6000.0f * std::exp(-t / 0.4f), 0.8f);
        float blast = rng.Bipolar() * std::exp(-t / 0.08f) * 2.0f;
        s.l[i] += low.Process(v * 0.25f + blast) * Pluck(t, 0.005f, 0.7f);
    });
    AddReverb(s, 0.8f, 0.3f, 0.4f, 3);
}

// 4: a zone summons the ghost: a rising, breathing swell that cuts off.
void Summon(Signal& s, Rng& rng) {
    Biquad air(Biquad::BandPass), low(Biquad::LowPass);
    float length = s.Seconds(s.Frames());
    EachFrame(s, [&](size_t i, float t) {
        float u = t / length;
        float rise = 0.08f + 0.92f * Smooth(u / 0.9f);
        air.Set(float(s.rate), 300.0f + 3000.0f * rise, 2.0f);
        low.Set(float(s.rate), 300.0f + 2500.0f * rise, 0.9f);
        float pitch = Midi(38) * (1.0f + rise);
        float pad = Saw(pitch * t) + Saw(pitch * 1.007f * t) + Saw(pitch * 1.498f * t);
        s.l[i] += (air.Process(rng.Bipolar()) * 1.2f + low.Process(pad) * 0.3f) * rise * Ar(t, 0.0f, 0.12f, length);
    });
    AddReverb(s, 0.7f, 0.4f, 0.3f, 4);
}

// 5: a spare mains hum.
void SpareHum(Signal& s, Rng&) {
    EachFrame(s, [&](size_t i, float t) {
        float v = Sine(50.0f * t) + 0.5f * Sine(100.0f * t) + 0.3f * Sine(150.0f * t) + 0.15f * Square(100.0f * t);
        s.l[i] += v * (0.8f + 0.2f * Sine(t * 3.0f)) * Ar(t, 0.1f, 0.3f, 1.5f);
    });
}

// 6: the ghost's screech right after the catch.
void ScareScream(Signal& s, Rng& rng) {
    Biquad hiss(Biquad::BandPass);
    hiss.Set(float(s.rate), 3000.0f, 1.5f);
    float phase = 0.0f;
    EachFrame(s, [&](size_t i, float t) {
        float f = 900.0f + 700.0f * Smooth(t / 0.5f) + 60.0f * Sine(t * 9.0f) - 300.0f * Smooth((t - 1.0f) / 0.8f);
        phase += f / float(s.rate);
        float index = 3.0f + 2.0f * Sine(t * 7.0f);
        float v = Sine(phase + index * Sine(phase * 1.41f) / kTwoPi);
        s.l[i] += (v + hiss.Process(rng.Bipolar()) * 0.8f) * Ar(t, 0.02f, 0.6f, 1.8f);
    });
    AddReverb(s, 0.6f, 0.3f, 0.3f, 6);
}

// 7: she has seen you: a stabbing high string cluster with tremolo.
void Spotted(Signal& s, Rng&) {
    Biquad high(Biquad::HighPass);
    high.Set(float(s.rate), 500.0f, 0.7f);
    EachFrame(s, [&](size_t i, float t) {
        float trem = 0.7f + 0.3f * Sine(t * 14.0f);
        float v = Saw(Midi(88) * t) + Saw(Midi(89) * t * 1.002f) + 0.7f * Saw(Midi(76) * t);
        s.l[i] += high.Process(v) * trem * Pluck(t, 0.01f, 0.45f) * 0.5f;
    });
    AddReverb(s, 0.7f, 0.4f, 0.4f, 7);
}

// 8: a deep boom under the jump scare.
void ScareBoom(Signal& s, Rng& rng) {
    Thump(s, 0.0, 140.0f, 32.0f, 0.7f, 1.0f);
    Biquad rumble(Biquad::LowPass);
    rumble.Set(float(s.rate), 120.0f, 0.7f);
    EachFrame(s, [&](size_t i, float t) { s.l[i] += rumble.Process(rng.Bipolar()) * Pluck(t, 0.01f, 0.8f) * 1.5f; });
    Click(s, rng, 0.0, 1200.0f, 1.0f, 0.01f, 0.6f);
}

// 9: a breath on the neck: a slow inhale, a rasping exhale.
void ScareBreath(Signal& s, Rng& rng) {
    Biquad band(Biquad::BandPass);
    EachFrame(s, [&](size_t i, float t) {
        bool exhale = t > 0.7f;
        band.Set(float(s.rate), exhale ? 700.0f - 200.0f * (t - 0.7f) : 1100.0f, exhale ? 3.0f : 2.0f);
        float env = exhale ? Ar(t - 0.7f, 0.05f, 0.6f, 0.9f) : 0.5f * Ar(t, 0.4f, 0.15f, 0.65f);
        float rasp = exhale ? 1.0f + 0.5f * Square(t * 38.0f) : 1.0f;
        s.l[i] += band.Process(rng.Bipolar()) * env * rasp;
    });
}

// 10 and 11: two of her laughs, low and slow, high and quick.
void LaughLow(Signal& s, Rng& rng) { Laugh(s, rng, 175.0f, 0.3f, 6, 650.0f, 1100.0f, -0.3f); }
void LaughHigh(Signal& s, Rng& rng) { Laugh(s, rng, 320.0f, 0.17f, 10, 850.0f, 1600.0f, 0.25f); }

// 12: her wail as she falls or as the game ends.
void GhostWail(Signal& s, Rng& rng) {
    Voice v;
    float length = s.Seconds(s.Frames());
    EachFrame(s, [&](size_t i, float t) {
        float u = t / length;
        float pitch = 900.0f * std::pow(0.22f, u) * (1.0f + 0.05f * Sine(t * 6.0f));
        s.l[i] += v.Step(s, rng, pitch, 450.0f + 300.0f * (1.0f - u), 900.0f, 0.2f) * Ar(t, 0.15f, 0.8f, length);
    });
    AddReverb(s, 0.8f, 0.4f, 0.45f, 12);
}

// 13: a heart taken: two heartbeats and a warm note.
void HeartPickup(Signal& s, Rng&) {
    Thump(s, 0.0, 90.0f, 55.0f, 0.06f, 1.0f);
    Thump(s, 0.17, 90.0f, 55.0f, 0.05f, 0.7f);
    Bell(s, 0.05, Midi(79), 0.35f, 0.25f);
}

// 14: the red button: a click and the thunk of its travel.
void ButtonPress(Signal& s, Rng& rng) {
    Click(s, rng, 0.003, 3000.0f, 3.0f, 0.003f, 0.8f);
    Thump(s, 0.005, 260.0f, 170.0f, 0.04f, 0.9f);
    Click(s, rng, 0.12, 2200.0f, 3.0f, 0.003f, 0.4f);
}

// 15: her return: a low choir swelling on a tritone.
void ReturnDrone(Signal& s, Rng& rng) {
    Voice voices[3];
    const float notes[] = {38, 44, 50};
    float length = s.Seconds(s.Frames());
    EachFrame(s, [&](size_t i, float t) {
        float v = 0.0f;
        for (int k = 0; k < 3; ++k)
            v += voices[k].Step(s, rng, Midi(notes[k]) * (1.0f + 0.006f * Sine(t * (4.0f + float(k)))), 500.0f,
                                850.0f, 0.15f);
        s.l[i] += v * Ar(t, 1.5f, 1.2f, length);
    });
    AddReverb(s, 0.9f, 0.5f, 0.5f, 15);
}

// 16: the way out: bells ringing a rising open chord.
void FreedomBells(Signal& s, Rng&) {
    const float notes[] = {72, 79, 84, 88, 91};
    for (int k = 0; k < 5; ++k) Bell(s, 0.18 * k, Midi(notes[k]), 0.4f, 0.9f);
    Bell(s, 0.0, Midi(48), 0.5f, 1.2f);
    AddReverb(s, 0.8f, 0.3f, 0.35f, 16);
}

// 17: the red button's alarm: a two-tone buzzer, twice.
void AlarmBuzz(Signal& s, Rng&) {
    Biquad low(Biquad::LowPass);
    low.Set(float(s.rate), 2500.0f, 0.7f);
    EachFrame(s, [&](size_t i, float t) {
        float f = int(t * 8.0f) % 2 ? 466.0f : 440.0f;
        float gate = Ar(t, 0.01f, 0.01f, 0.5f) + Ar(t - 0.55f, 0.01f, 0.05f, 0.6f);
        s.l[i] += low.Process(Square(f * t) + 0.5f * Square(f * 1.5f * t)) * gate * 0.5f;
    });
}

// 18: the lights come on: tubes flicker, tick and settle into a buzz.
void LightsHum(Signal& s, Rng& rng) {
    bool lit = false;
    EachFrame(s, [&](size_t i, float t) {
        if (i % 1500 == 0) lit = t > 0.6f || rng.Uniform() > 0.5f;
        float buzz = Sine(120.0f * t) + 0.4f * Sine(240.0f * t) + 0.2f * Saw(360.0f * t);
        s.l[i] += lit ? buzz * 0.5f * Ar(t, 0.0f, 0.4f, 1.6f) : 0.0f;
    });
    for (double at : {0.0, 0.11, 0.27, 0.45}) Click(s, rng, at, 4000.0f, 4.0f, 0.004f, 0.7f);
}

// The door swings open: a latch and a long creak.
void DoorOpen(Signal& s, Rng& rng) {
    Click(s, rng, 0.003, 1800.0f, 3.0f, 0.01f, 1.0f);
    Thump(s, 0.02, 160.0f, 90.0f, 0.05f, 0.6f);
    Creak(s, rng, 0.12, 1.55, 40.0f, 240.0f, 1.0f);
}

// A locked door: the handle and leaf rattle against the lock.
void DoorLocked(Signal& s, Rng& rng) {
    double at = 0.003;
    for (int k = 0; k < 6; ++k) {
        float gain = k % 2 ? 0.6f : 1.0f;
        Click(s, rng, at, 2600.0f, 5.0f, 0.012f, gain);
        Click(s, rng, at + 0.002, 3900.0f, 8.0f, 0.01f, gain * 0.6f);
        Thump(s, at, 140.0f, 110.0f, 0.03f, gain * 0.5f);
        at += 0.09 + rng.Range(0.0f, 0.05f);
    }
}

// A talisman mine goes off: blast, sub thump, debris and a dying shimmer.
void MineExplosion(Signal& s, Rng& rng) {
    Biquad blast(Biquad::LowPass);
    EachFrame(s, [&](size_t i, float t) {
        blast.Set(float(s.rate), 180.0f + 5000.0f * std::exp(-t / 0.25f), 0.7f);
        float debris = rng.Uniform() > 0.998f - 0.002f * std::exp(-t) ? rng.Bipolar() * std::exp(-t / 0.9f) : 0.0f;
        float shimmer = Sine(Midi(96) * t + 2.0f * Sine(Midi(96) * 1.5f * t) / kTwoPi) * Pluck(t, 0.05f, 0.6f) * 0.15f;
        s.l[i] += blast.Process(rng.Bipolar()) * Pluck(t, 0.003f, 0.5f) * 2.0f + debris * 0.6f + shimmer;
    });
    Thump(s, 0.0, 110.0f, 30.0f, 0.5f, 1.2f);
    AddReverb(s, 0.7f, 0.4f, 0.3f, 22);
}

}  // namespace soundgen
