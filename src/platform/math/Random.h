#pragma once

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// The game's single seeded random source (xorshift128, Unity's Random API). The same seed gives the same
// sequence on every machine: only integer arithmetic, + - * / and sqrt shape the results. Not thread-safe.
class Random {
public:
    // The whole generator; save it and restore it to replay a sequence.
    struct State {
        uint32_t s0 = 0;
        uint32_t s1 = 0;
        uint32_t s2 = 0;
        uint32_t s3 = 0;
        bool operator==(const State&) const = default;
    };

    // Until InitState is called the generator runs as if seeded with 0.
    static void InitState(uint32_t seed);
    static State state();
    // An all-zero state would return 0 forever; it is logged and ignored.
    static void state(const State& value);

    // minInclusive..maxExclusive - 1; minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Both ends inclusive; the order of min and max does not matter.
    static float Range(float minInclusive, float maxInclusive);
    // 0..1, both inclusive.
    static float value();

    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotationUniform();
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f);

private:
    static uint32_t NextUInt();
};
