/*
 * Draws ints, floats, points, rotations and colors from one shared xorshift state. Every draw goes
 * through NextUInt, which advances that state, so results depend on the order and number of
 * earlier calls. The rejection loops use a varying number of draws, so adding or reordering calls
 * changes everything that follows.
 */
#include "platform/math/Random.h"

#include "platform/log/Log.h"

namespace {

Random::State Seeded(uint32_t seed) {
    // Knuth's multiplicative spread, so nearby seeds give unrelated states.
    Random::State state;
    state.s0 = seed;
    // Adding 1 keeps the state from being all zero: seed 0 gives s1 = 1.
    state.s1 = state.s0 * 1812433253u + 1u;
    state.s2 = state.s1 * 1812433253u + 1u;
    state.s3 = state.s2 * 1812433253u + 1u;
    return state;
}

Random::State& Current() {
    // Created on first use, so a draw made during static initialization still finds a seeded
    // state.
    static Random::State state = Seeded(0);
    return state;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Current() = Seeded(seed);
}

Random::State Random::state() {
    return Current();
}

void Random::state(const State& value) {
    if (value == State{}) {
        Log::Error("Random state cannot be all zero");
        return;
    }
    Current() = value;
}

uint32_t Random::NextUInt() {
    State& s = Current();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    // The words move down one place before s3 is overwritten; the new s3 is also the output.
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without a draw, leaving the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // 64 bits are needed: INT_MIN to INT_MAX spans 4294967295, which overflows int. For -5 to 5
    // the span is 10, so a draw of 27 gives -5 + 7 = 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(NextUInt() % span));
}

float Random::value() {
    // Keeps 23 bits, which a float holds exactly; the largest, 8388607, gives exactly 1.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = value();
    float result = minInclusive * (1.0f - t) + maxInclusive * t;
    // Rounding must not step outside the range.
    return Mathf::Clamp(result, Mathf::Min(minInclusive, maxInclusive),
                        Mathf::Max(minInclusive, maxInclusive));
}

// Rejection sampling keeps the distribution uniform without sin/cos, whose last bits vary between libraries.
Vector3 Random::insideUnitSphere() {
    while (true) {
        // Braces evaluate left to right, so x, y and z take their draws in a fixed order; function
        // arguments would not promise that.
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    while (true) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    while (true) {
        Vector3 p = insideUnitSphere();
        float sqrLength = p.sqrMagnitude();
        // Points very near the center are redrawn, since dividing by a tiny length would magnify
        // rounding.
        if (sqrLength > 1e-4f) return p / Mathf::Sqrt(sqrLength);
    }
}

// A uniform point on the 4D unit sphere is a uniformly distributed rotation.
Quaternion Random::rotationUniform() {
    while (true) {
        Quaternion q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        float sqrLength = Quaternion::Dot(q, q);
        if (sqrLength > 1e-4f && sqrLength <= 1.0f) return Quaternion::Normalize(q);
    }
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    float h = Mathf::Lerp(hueMin, hueMax, value());
    float s = Mathf::Lerp(saturationMin, saturationMax, value());
    float v = Mathf::Lerp(valueMin, valueMax, value());
    Color color = Color::HSVToRGB(h, s, v, true);
    // Alpha takes a fourth draw even when its limits are equal, so each color uses the same number
    // of draws.
    color.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return color;
}
