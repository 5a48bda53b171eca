#include "content/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/log/Log.h"

// [SECTIONS] sample buffer · voices · effects · theme · registry

namespace {

constexpr float rate = static_cast<float>(AudioClip::generatedFrequency);
constexpr float twoPi = 6.28318530718f;

// --- sample buffer ---

// Mono float samples. A loop's buffer is circular: whatever rings past its end comes back in at its start,
// which is what makes the seam inaudible.
struct Buffer {
    std::vector<float> samples;
    bool circular = false;

    Buffer(float seconds, bool loop)
        : samples(static_cast<size_t>(std::lround(seconds * rate)), 0.0f), circular(loop) {}

    int size() const { return static_cast<int>(samples.size()); }
    void Add(long index, float value) {
        if (circular) {
            const long n = size();
            samples[static_cast<size_t>(((index % n) + n) % n)] += value;
        } else if (index >= 0 && index < size()) {
            samples[static_cast<size_t>(index)] += value;
        }
    }
};

long At(float seconds) {
    return std::lround(seconds * rate);
}

// Its own generator, so that making sounds never moves the game's random sequence.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    float Range(float low, float high) { return low + (high - low) * (Next() * 0.5f + 0.5f); }
};

// Chamberlin state-variable filter: cheap, stable below a sixth of the sample rate, and retunable per
// sample, which the whoosh needs.
struct StateVariable {
    float low = 0, band = 0;
    float Band(float input, float cutoff, float q) {
        const float f = 2.0f * std::sin(3.14159265f * std::min(cutoff, rate / 6.5f) / rate);
        low += f * band;
        const float high = input - low - q * band;
        band += f * high;
        return band;
    }
    float High(float input, float cutoff, float q) {
        Band(input, cutoff, q);
        return input - low - q * band;
    }
};

float MidiToHz(int note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

// --- voices ---

// A sine partial with a short linear attack and an exponential decay (time constant `decay`), rendered by
// recurrence rather than a sine per sample: the theme has thousands of them.
void Partial(Buffer& out, float start, float freq, float amp, float attack, float decay, float length = -1) {
    if (freq <= 0 || freq >= rate / 2) return;
    if (length < 0) length = attack + decay * 7.0f;
    const long first = At(start);
    const int count = static_cast<int>(length * rate);
    const int attackSamples = std::max(1, static_cast<int>(attack * rate));
    // In double: the recurrence drifts in float over the seconds a pad note rings.
    const double w = 2.0 * 3.14159265358979 * freq / rate;
    const double k = 2.0 * std::cos(w);
    double s1 = std::sin(-w), s2 = std::sin(-2.0 * w);  // sin(w n) at n = -1 and -2
    const float fall = std::exp(-1.0f / (decay * rate));
    float env = 1.0f;
    // The last 5 ms ramp to silence, so a cut-short tail does not click.
    const int release = std::min(count, static_cast<int>(0.005f * rate));
    for (int i = 0; i < count; ++i) {
        const double s = k * s1 - s2;
        s2 = s1;
        s1 = s;
        float gain;
        if (i < attackSamples) {
            gain = static_cast<float>(i) / attackSamples;
        } else {
            env *= fall;
            gain = env;
        }
        if (i > count - release) gain *= static_cast<float>(count - i) / release;
        out.Add(first + i, amp * gain * static_cast<float>(s));
    }
}

// A struck metal or glass bar: a few inharmonic partials, the higher dying faster.
void Bell(Buffer& out, float start, float freq, float amp, float decay) {
    static constexpr float ratios[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
    static constexpr float gains[] = {1.0f, 0.32f, 0.22f, 0.09f, 0.05f};
    for (int i = 0; i < 5; ++i)
        Partial(out, start, freq * ratios[i], amp * gains[i], 0.002f, decay / (1.0f + 1.3f * i));
}

// Bandpassed noise with an exponential decay: chips, clicks, hats and the rattle of a register.
void NoiseBurst(Buffer& out, Noise& noise, float start, float seconds, float cutoff, float q, float amp,
                float attack = 0.0005f) {
    StateVariable filter;
    const long first = At(start);
    const int count = static_cast<int>(seconds * 7.0f * rate);
    const float fall = std::exp(-1.0f / (seconds * rate));
    const int attackSamples = std::max(1, static_cast<int>(attack * rate));
    float env = 1.0f;
    for (int i = 0; i < count; ++i) {
        const float gain = i < attackSamples ? static_cast<float>(i) / attackSamples : (env *= fall);
        out.Add(first + i, amp * gain * filter.Band(noise.Next(), cutoff, q));
    }
}

// A sine whose pitch glides exponentially from `from` to `to` over `glide` seconds: taps, kicks, bubbles.
void Glide(Buffer& out, float start, float from, float to, float glide, float amp, float attack,
           float decay) {
    const long first = At(start);
    const int count = static_cast<int>((attack + decay * 7.0f) * rate);
    const int attackSamples = std::max(1, static_cast<int>(attack * rate));
    const float fall = std::exp(-1.0f / (decay * rate));
    float phase = 0, env = 1;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float freq = t < glide ? from * std::pow(to / from, t / glide) : to;
        phase += twoPi * freq / rate;
        const float gain = i < attackSamples ? static_cast<float>(i) / attackSamples : (env *= fall);
        out.Add(first + i, amp * gain * std::sin(phase));
    }
}

// A note with a held body: harmonics of `freq` rolled off by `brightness`, an attack, a hold and a release.
void Tone(Buffer& out, float start, float freq, float amp, float hold, int harmonics, float brightness,
          float attack, float release) {
    for (int h = 1; h <= harmonics; ++h) {
        const float gain = amp * std::pow(brightness, static_cast<float>(h - 1)) / h;
        // Higher harmonics fade sooner, so the note darkens as it rings, as plucked and blown notes do.
        Partial(out, start, freq * h, gain, attack, hold / (0.6f + 0.4f * h) + release, hold + release * 5);
    }
}

// --- effects ---

void DrillLoop(Buffer& out) {
    // Every rate below is a whole number of cycles in the loop's 2 s, so it closes on itself.
    Noise noise(11);
    const int n = out.size();
    const float f0 = 440.0f, wobbleRate = 13.0f, grindRate = 31.0f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float phase = twoPi * f0 * t + (6.0f / wobbleRate) * std::sin(twoPi * wobbleRate * t);
        float whine = 0;
        for (int h = 1; h <= 7; ++h) whine += std::sin(phase * h) / std::pow(static_cast<float>(h), 1.3f);
        const float surge = 0.85f + 0.15f * std::sin(twoPi * 3.0f * t);
        out.samples[i] = 0.45f * whine * surge + 0.18f * std::sin(twoPi * 110.0f * t);
    }
    // Grinding grit: noise filtered round the loop twice, keeping the second pass, so its state at the end
    // matches its state at the start.
    std::vector<float> grit(n);
    for (float& value : grit) value = noise.Next();
    StateVariable filter;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i) {
            const float value = filter.Band(grit[i], 2600.0f, 0.6f);
            if (pass == 1) {
                const float t = static_cast<float>(i) / rate;
                out.samples[i] += 0.5f * value * (0.7f + 0.3f * std::sin(twoPi * grindRate * t));
            }
        }
}

void FoamLoop(Buffer& out) {
    Noise noise(23);
    const int n = out.size();
    std::vector<float> hiss(n);
    for (float& value : hiss) value = noise.Next();
    StateVariable filter;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i) {
            const float value = filter.Band(hiss[i], 1400.0f, 1.2f);
            if (pass == 1) out.samples[i] = 0.22f * value;
        }
    // Bubbles popping in the foam: tiny sines rising in pitch, scattered round the loop.
    for (int b = 0; b < 70; ++b) {
        const float start = noise.Range(0.0f, 2.0f);
        const float freq = noise.Range(500.0f, 1900.0f);
        Glide(out, start, freq, freq * noise.Range(1.4f, 1.9f), 0.03f, noise.Range(0.12f, 0.3f), 0.001f,
              noise.Range(0.008f, 0.02f));
    }
    // Fizz: sparse high crackle.
    for (int c = 0; c < 120; ++c)
        NoiseBurst(out, noise, noise.Range(0.0f, 2.0f), 0.002f, noise.Range(4000.0f, 6500.0f), 0.8f, 0.35f);
}

void SprayLoop(Buffer& out) {
    Noise noise(37);
    const int n = out.size();
    std::vector<float> hiss(n);
    for (float& value : hiss) value = noise.Next();
    StateVariable high, band;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / rate;
            const float airy = high.High(hiss[i], 3000.0f, 1.0f);
            const float nozzle = band.Band(hiss[i], 6000.0f, 0.5f);
            // Flutter at 8 Hz, twelve cycles in the loop.
            const float flutter = 0.85f + 0.15f * std::sin(twoPi * 8.0f * t);
            if (pass == 1) out.samples[i] = flutter * (0.35f * airy + 0.5f * nozzle);
        }
}

void PlaqueChip(Buffer& out, int variant) {
    Noise noise(100 + variant);
    const int crackles = 3 + variant % 3;
    for (int c = 0; c < crackles; ++c) {
        const float start = c == 0 ? 0.0f : noise.Range(0.004f, 0.045f);
        NoiseBurst(out, noise, start, noise.Range(0.003f, 0.007f), noise.Range(1500.0f, 4500.0f), 0.5f,
                   c == 0 ? 1.0f : noise.Range(0.4f, 0.8f));
    }
    // The body of the flake: a short low knock under the crackle.
    Glide(out, 0.0f, 320.0f + 40.0f * variant, 160.0f, 0.02f, 0.35f, 0.0008f, 0.012f);
}

void ToothFixed(Buffer& out) {
    Bell(out, 0.0f, MidiToHz(88), 0.5f, 0.45f);    // E6
    Bell(out, 0.09f, MidiToHz(95), 0.45f, 0.55f);  // B6
    Partial(out, 0.09f, MidiToHz(100) * 2.0f, 0.06f, 0.002f, 0.08f);
    Partial(out, 0.0f, MidiToHz(76), 0.12f, 0.004f, 0.35f);  // a warm octave below
}

void TapPositive(Buffer& out) {
    Noise noise(5);
    Glide(out, 0.0f, 1300.0f, 850.0f, 0.035f, 0.8f, 0.001f, 0.022f);
    Glide(out, 0.0f, 650.0f, 425.0f, 0.035f, 0.3f, 0.001f, 0.02f);
    NoiseBurst(out, noise, 0.0f, 0.0015f, 5000.0f, 0.7f, 0.3f);
}

void TapNegative(Buffer& out) {
    Noise noise(6);
    Glide(out, 0.0f, 280.0f, 170.0f, 0.05f, 0.8f, 0.0015f, 0.04f);
    Glide(out, 0.0f, 560.0f, 340.0f, 0.05f, 0.15f, 0.0015f, 0.02f);
    NoiseBurst(out, noise, 0.0f, 0.006f, 500.0f, 1.0f, 0.5f, 0.001f);
}

void ShopPurchase(Buffer& out) {
    Noise noise(7);
    // The drawer's mechanism: ka-chunk.
    NoiseBurst(out, noise, 0.0f, 0.012f, 1300.0f, 0.6f, 0.9f);
    Glide(out, 0.0f, 180.0f, 110.0f, 0.03f, 0.4f, 0.001f, 0.03f);
    NoiseBurst(out, noise, 0.06f, 0.018f, 900.0f, 0.5f, 1.0f);
    Glide(out, 0.06f, 150.0f, 90.0f, 0.03f, 0.5f, 0.001f, 0.04f);
    // The bell.
    Bell(out, 0.11f, 2093.0f, 0.45f, 0.5f);
    Bell(out, 0.11f, 2637.0f, 0.25f, 0.45f);
    // Coins settling.
    for (int c = 0; c < 7; ++c)
        Bell(out, 0.16f + 0.05f * c + noise.Range(0.0f, 0.02f), noise.Range(3200.0f, 5600.0f),
             0.12f * (1.0f - 0.1f * c), 0.03f);
}

void RouletteTick(Buffer& out) {
    Noise noise(8);
    Partial(out, 0.0f, 1850.0f, 0.7f, 0.0005f, 0.007f);
    Partial(out, 0.0f, 1850.0f * 2.7f, 0.25f, 0.0005f, 0.004f);
    NoiseBurst(out, noise, 0.0f, 0.001f, 3000.0f, 0.8f, 0.5f);
}

// A bright brass-like note: many harmonics that fade in a little after the attack.
void Brass(Buffer& out, float start, int note, float amp, float hold) {
    const float freq = MidiToHz(note);
    for (int h = 1; h <= 9; ++h)
        Partial(out, start, freq * h, amp * std::pow(0.72f, static_cast<float>(h - 1)), 0.012f + 0.004f * h,
                hold / (0.5f + 0.25f * h), hold * 1.5f + 0.15f);
}

void StageSuccess(Buffer& out) {
    Noise noise(9);
    const int lead[] = {67, 72, 76, 79};  // G4 C5 E5 G5
    for (int i = 0; i < 4; ++i) Brass(out, 0.12f * i, lead[i], 0.22f, 0.12f);
    for (int note : {60, 64, 67, 72}) Brass(out, 0.5f, note, 0.16f, 0.9f);
    Brass(out, 0.5f, 84, 0.1f, 0.9f);
    // A timpani hit under the chord and a shimmer over it.
    Glide(out, 0.5f, 110.0f, 82.0f, 0.1f, 0.55f, 0.002f, 0.25f);
    NoiseBurst(out, noise, 0.5f, 0.03f, 700.0f, 0.7f, 0.3f);
    for (int i = 0; i < 6; ++i) Bell(out, 0.55f + 0.07f * i, MidiToHz(96 + (i % 3) * 4), 0.06f, 0.3f);
}

void PatientChanging(Buffer& out) {
    Noise noise(10);
    StateVariable filter, second;
    const int n = out.size();
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        const float shape = std::sin(3.14159265f * t);
        const float swell = shape * shape * std::exp(-1.5f * t);
        // The air rises in pitch as it passes and falls away behind.
        const float cutoff = 300.0f + 2800.0f * std::sin(3.14159265f * std::pow(t, 0.7f));
        const float input = noise.Next();
        out.samples[i] = swell * (0.8f * filter.Band(input, cutoff, 0.9f) +
                                  0.4f * second.Band(input, cutoff * 1.5f, 1.2f));
    }
}

void SkinUnlocked(Buffer& out) {
    Noise noise(12);
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) Bell(out, 0.07f * i, MidiToHz(notes[i]), 0.35f, 0.45f);
    Partial(out, 0.0f, MidiToHz(72), 0.15f, 0.01f, 0.4f);
    for (int i = 0; i < 14; ++i)
        Partial(out, 0.2f + noise.Range(0.0f, 0.6f), noise.Range(5000.0f, 8000.0f), 0.05f, 0.002f, 0.05f);
}

void BraceletAttached(Buffer& out, int variant) {
    Noise noise(200 + variant);
    for (int click = 0; click < 2; ++click) {
        const float start = 0.028f * click;
        const float pitch = variant == 0 ? 1.0f : 1.12f;
        NoiseBurst(out, noise, start, 0.002f, 3500.0f * pitch, 0.6f, 0.7f);
        for (float ratio : {1.0f, 1.47f, 2.25f})
            Partial(out, start, 2800.0f * pitch * ratio * (click ? 1.06f : 1.0f), 0.18f / ratio, 0.0005f,
                    0.03f);
    }
}

void GemAttached(Buffer& out, int variant) {
    const float freq = variant == 0 ? 2637.0f : 3136.0f;
    Partial(out, 0.0f, freq, 0.5f, 0.001f, 0.35f);
    Partial(out, 0.0f, freq * 2.41f, 0.2f, 0.001f, 0.12f);
    Partial(out, 0.0f, freq * 3.9f, 0.1f, 0.001f, 0.06f);
    Partial(out, 0.015f, freq * 1.5f, 0.12f, 0.001f, 0.2f);
}

void DecayPulling(Buffer& out, int variant) {
    // A creak: stick-slip pulses at a wandering rate through a wooden resonance.
    Noise noise(300 + variant);
    StateVariable body, grain;
    const int n = out.size();
    float phase = 0;
    const float base = 95.0f + 20.0f * variant;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        phase += (base + 40.0f * t + 12.0f * noise.Next()) / rate;
        float pulse = 0;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            pulse = 1.0f;
        }
        const float envelope = (1.0f - std::exp(-40.0f * t)) * (1.0f - t) * (1.0f - t);
        out.samples[i] = envelope * (2.5f * body.Band(pulse, 850.0f + 150.0f * variant, 0.25f) +
                                     0.08f * grain.Band(noise.Next(), 2200.0f, 0.8f));
    }
}

// --- theme ---

// 120 beats a minute, sixteen bars of four beats: 32 s, a whole number of bars so the loop lands on bar one.
constexpr float beat = 0.5f;
constexpr float bar = 4 * beat;
constexpr float eighth = beat / 2;
constexpr int bars = 16;

struct Chord {
    int root;  // the bass note
    int notes[3];
};

// C Am F G, twice; then F G Em Am, F G C G back to the top.
constexpr Chord progression[bars] = {
    {36, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {36, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {55, 59, 64}}, {45, {57, 60, 64}},
    {41, {57, 60, 65}}, {43, {55, 59, 62}}, {36, {60, 64, 67}}, {43, {55, 59, 62}},
};

// The tune, eight eighths a bar: a note's name, "-" holds the note before, "." is a rest.
constexpr const char* melody[bars] = {
    "E5 . G5 . C6 - G5 .",  "A5 - G5 E5 . C5 E5 .",  "F5 . A5 . C6 - A5 G5", "G5 - - . D5 E5 G5 .",
    "E5 . G5 . C6 - D6 C6", "A5 - G5 E5 . E5 G5 A5", "A5 . G5 F5 . E5 F5 .", "G5 - - - . . B4 D5",
    "C5 . F5 . A5 - G5 F5", "D5 . G5 . B5 - A5 G5",  "E5 . G5 . B5 - A5 G5", "A5 - - . E5 . C6 .",
    "C6 - A5 . F5 . A5 C6", "D6 - B5 . G5 . B5 D6",  "E6 - D6 C6 . G5 E5 .", "D5 - E5 . G5 - - .",
};

int NoteNumber(const std::string& name) {
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    return 12 * (name[1] - '0' + 1) + steps.at(name[0]);
}

void Kick(Buffer& out, float start) {
    Glide(out, start, 150.0f, 48.0f, 0.06f, 0.9f, 0.001f, 0.14f);
}

void Clap(Buffer& out, Noise& noise, float start) {
    // Three quick bursts, as several hands.
    for (int i = 0; i < 3; ++i) NoiseBurst(out, noise, start + 0.008f * i, 0.006f, 1600.0f, 0.7f, 0.35f);
    NoiseBurst(out, noise, start + 0.02f, 0.05f, 1900.0f, 0.9f, 0.3f);
    Glide(out, start, 240.0f, 180.0f, 0.03f, 0.2f, 0.001f, 0.03f);
}

void Theme(Buffer& out) {
    Noise noise(42);
    for (int b = 0; b < bars; ++b) {
        const float barStart = b * bar;
        const Chord& chord = progression[b];
        // Drums.
        for (int q = 0; q < 4; ++q) {
            const float at = barStart + q * beat;
            if (q % 2 == 0)
                Kick(out, at);
            else
                Clap(out, noise, at);
        }
        if (b % 4 == 3) Kick(out, barStart + 3.5f * beat);
        for (int e = 0; e < 8; ++e)
            NoiseBurst(out, noise, barStart + e * eighth, e % 2 ? 0.022f : 0.012f, 8000.0f, 0.8f,
                       e % 2 ? 0.16f : 0.09f);
        // Bass: a bouncing root, octave and fifth.
        const int bassPattern[8] = {0, 0, 12, 0, 7, 0, 12, 7};
        for (int e = 0; e < 8; ++e)
            Tone(out, barStart + e * eighth, MidiToHz(chord.root + bassPattern[e]), e % 2 ? 0.3f : 0.4f,
                 0.16f, 5, 0.55f, 0.004f, 0.04f);
        // Chords struck on the off-beats, bright and short.
        for (int e = 1; e < 8; e += 2)
            for (int note : chord.notes) {
                Tone(out, barStart + e * eighth, MidiToHz(note), 0.09f, 0.12f, 3, 0.45f, 0.003f, 0.05f);
                Partial(out, barStart + e * eighth, MidiToHz(note) * 4.0f, 0.012f, 0.001f, 0.03f);
            }
        // A soft pad holding the chord under everything.
        for (int note : chord.notes)
            for (float detune : {0.997f, 1.003f})
                Partial(out, barStart, MidiToHz(note - 12) * detune, 0.035f, 0.35f, 3.0f, bar);
        // The tune: a square-ish lead doubled an octave up by a bell.
        std::vector<std::string> tokens;
        for (const char* p = melody[b]; *p;) {
            while (*p == ' ') ++p;
            const char* s = p;
            while (*p && *p != ' ') ++p;
            if (p > s) tokens.emplace_back(s, p);
        }
        for (size_t e = 0; e < tokens.size(); ++e) {
            if (tokens[e] == "-" || tokens[e] == ".") continue;
            size_t length = 1;
            while (e + length < tokens.size() && tokens[e + length] == "-") ++length;
            const float start = barStart + e * eighth;
            const float freq = MidiToHz(NoteNumber(tokens[e]));
            const float hold = length * eighth * 0.85f;
            for (int h = 1; h <= 7; h += 2)
                Partial(out, start, freq * h, 0.2f / h, 0.006f, hold * 0.9f / h + 0.05f, hold + 0.12f);
            Partial(out, start, freq * 2.0f, 0.07f, 0.002f, 0.2f);
        }
    }
}

// --- registry ---

using Recipe = std::function<void(Buffer&)>;

struct Entry {
    SoundBank::ClipInfo info;
    float seconds;
    float peak;
    Recipe recipe;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> list = {
            {{"DrillLoop", true}, 2.0f, 0.6f, DrillLoop},
            {{"FoamLoop", true}, 2.0f, 0.55f, FoamLoop},
            {{"SprayLoop", true}, 1.5f, 0.5f, SprayLoop},
            {{"ToothFixed", false}, 1.3f, 0.8f, ToothFixed},
            {{"TapPositive", false}, 0.12f, 0.7f, TapPositive},
            {{"TapNegative", false}, 0.16f, 0.6f, TapNegative},
            {{"ShopPurchase", false}, 1.1f, 0.8f, ShopPurchase},
            {{"RouletteTick", false}, 0.05f, 0.6f, RouletteTick},
            {{"StageSuccess", false}, 2.2f, 0.85f, StageSuccess},
            {{"PatientChanging", false}, 0.8f, 0.6f, PatientChanging},
            {{"SkinUnlocked", false}, 1.4f, 0.8f, SkinUnlocked},
            {{"Theme", true}, bars * bar, 0.7f, Theme},
        };
        for (int v = 0; v < 4; ++v)
            list.push_back({{"PlaqueChip" + std::to_string(v + 1), false}, 0.12f, 0.6f, [v](Buffer& out) {
                                PlaqueChip(out, v);
                            }});
        for (int v = 0; v < 2; ++v)
            list.push_back(
                {{"BraceletAttached" + std::to_string(v + 1), false}, 0.2f, 0.7f, [v](Buffer& out) {
                     BraceletAttached(out, v);
                 }});
        for (int v = 0; v < 2; ++v)
            list.push_back({{"GemAttached" + std::to_string(v + 1), false}, 0.7f, 0.7f, [v](Buffer& out) {
                                GemAttached(out, v);
                            }});
        for (int v = 0; v < 3; ++v)
            list.push_back({{"DecayPulling" + std::to_string(v + 1), false}, 0.22f, 0.6f, [v](Buffer& out) {
                                DecayPulling(out, v);
                            }});
        return list;
    }();
    return entries;
}

const Entry* FindEntry(const std::string& name) {
    for (const Entry& entry : Entries())
        if (entry.info.name == name) return &entry;
    return nullptr;
}

// Centred on zero, scaled to its peak, and for a one-shot faded at its very ends so it starts and stops
// without a click.
std::vector<int16_t> Finish(Buffer buffer, float peak) {
    std::vector<float>& s = buffer.samples;
    double mean = 0;
    for (float value : s) mean += value;
    mean /= static_cast<double>(s.size());
    float loudest = 0;
    for (float& value : s) {
        value -= static_cast<float>(mean);
        loudest = std::max(loudest, std::abs(value));
    }
    const float scale = loudest > 0 ? peak / loudest : 0.0f;
    const int n = static_cast<int>(s.size());
    const int fadeIn = buffer.circular ? 0 : std::min(n / 4, static_cast<int>(0.001f * rate));
    const int fadeOut = buffer.circular ? 0 : std::min(n / 4, static_cast<int>(0.008f * rate));
    std::vector<int16_t> data(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float gain = scale;
        if (i < fadeIn) gain *= static_cast<float>(i) / fadeIn;
        if (i >= n - fadeOut) gain *= static_cast<float>(n - 1 - i) / fadeOut;
        data[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767.0f));
    }
    return data;
}

}  // namespace

const std::vector<SoundBank::ClipInfo>& SoundBank::Clips() {
    static const std::vector<ClipInfo> clips = [] {
        std::vector<ClipInfo> list;
        for (const Entry& entry : Entries()) list.push_back(entry.info);
        return list;
    }();
    return clips;
}

void SoundBank::SetCacheDirectory(std::filesystem::path directory) {
    _cacheDirectory = std::move(directory);
}

std::shared_ptr<AudioClip> SoundBank::Make(const std::string& name) {
    const Entry* entry = FindEntry(name);
    if (entry == nullptr) return nullptr;
    Buffer buffer(entry->seconds, entry->info.loop);
    entry->recipe(buffer);
    return AudioClip::FromSamples(name, Finish(std::move(buffer), entry->peak), 1,
                                  AudioClip::generatedFrequency);
}

std::shared_ptr<AudioClip> SoundBank::MakeSilent(const std::string& name) {
    const Entry* entry = FindEntry(name);
    if (entry == nullptr) return nullptr;
    return AudioClip::Silence(name, entry->seconds);
}

void SoundBank::Register() {
    std::filesystem::path folder;
    std::error_code error;
    if (_audible && !_cacheDirectory.empty()) {
        folder = _cacheDirectory / ("sounds-v" + std::to_string(version));
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Warning("SoundBank: no cache at " + folder.string() + " (" + error.message() + ")");
            folder.clear();
        }
    }
    for (const ClipInfo& info : Clips()) {
        if (AudioClips::Find(info.name)) continue;
        if (!_audible) {
            AudioClips::Add(MakeSilent(info.name));
            continue;
        }
        std::shared_ptr<AudioClip> clip;
        const std::filesystem::path file =
            folder.empty() ? std::filesystem::path() : folder / (info.name + ".wav");
        if (!file.empty() && std::filesystem::exists(file, error)) clip = AudioClip::Load(file.string());
        if (!clip) {
            clip = Make(info.name);
            // Kept as the file from then on, read when first played.
            if (clip && !file.empty() && clip->SaveWav(file.string())) {
                if (auto saved = AudioClip::Load(file.string())) clip = std::move(saved);
            }
        }
        AudioClips::Add(std::move(clip));
    }
}
