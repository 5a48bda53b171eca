/*
 * Collects stateless scalar helpers, the short ones inline and the longer ones in the source file.
 * Interpolation and movement functions build on Clamp01 and Sign. The angle versions work in
 * degrees: they use Repeat to reduce a difference to the shortest turn, then apply it as a plain
 * linear change. The trigonometric wrappers take or return radians, so degrees have to be
 * converted with the constants first.
 */
#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>

// Scalar maths with the names and edge-case behaviour of Unity's Mathf, so ported formulas give the same
// numbers.
class Mathf {
public:
    static constexpr float PI = 3.14159274f;
    // Multiply degrees by this to get radians: 180 gives PI.
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), as Unity defines it.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int value) { return value < 0 ? -value : value; }
    // A NaN fails the comparison, so b is returned: the order of arguments matters when one may be
    // NaN. Max behaves the same way.
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // An empty list gives 0, as Unity does.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);

    // A NaN fails both tests and passes through unchanged. The lower bound is tested first, so min
    // is expected not to exceed max.
    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends would divide by zero, so they give 0. Reversed ends work: from 10 to 0, a value
    // of 2.5 gives 0.75.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Takes the shorter way round but does not wrap the result: halfway from 350 to 10 is 360, not
    // 0.
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    // Returning the target once it is within reach prevents stepping past it. A negative maxDelta
    // moves away from the target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // Within reach the target is returned as passed in; otherwise the result continues from
    // current. From 350 to 10, a step of 15 gives 365 and a step of 30 gives 10.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Shortest signed difference from current to target, in -180..180.
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        // Turns the long way round into the short one: 270 becomes -90.
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Floor makes negative input wrap upwards: -1 with length 3 gives 2. The clamp absorbs
    // rounding error, so the result can equal length itself.
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    // Folds a period of twice the length into a rise and a fall: 5 with length 3 gives 3 - 2 = 1.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // The cubic has zero slope at both ends, so motion eases in and out: t at 0.25 becomes
    // 0.15625.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target. A deltaTime <= 0 leaves current and velocity unchanged.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // Passes an infinite maxSpeed, so the distance is not limited.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }
    // Aims at the equivalent angle nearest to current, so the result may leave 0..360: from 350
    // towards 10 it heads for 370.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime,
                          maxSpeed, deltaTime);
    }

    // 1 for zero, as Unity.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    // The tolerance grows with the larger magnitude: near 1000 it is about 0.001. The Epsilon term
    // keeps it above zero, without which the strict comparison would call 0 and 0 different.
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour, like C#'s Math.Round.
    static float Round(float f);
    // Floor comes before the cast because a cast alone truncates towards zero: -1.5 has to give
    // -2, not -1. The result must fit in an int.
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    // Inherits the tie rule of Round, so 2.5 gives 2 and 3.5 gives 4.
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    // Changes base by dividing logarithms: 8 with base 2 gives about 3.
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // True for 0, as Unity; false for negative values.
    static bool IsPowerOfTwo(int value) { return value >= 0 && (value & (value - 1)) == 0; }
    // Smallest power of two >= value; 0 for values <= 0.
    static int NextPowerOfTwo(int value);

    // Classic 2D gradient noise mapped into [0, 1]; 0.5 on integer lattice points.
    static float PerlinNoise(float x, float y);
};
