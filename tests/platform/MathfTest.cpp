/*
 * Checks the scalar math helpers against tables of inputs and expected results, with the weight on
 * edge cases: halves, wrapping, empty ranges, zero and negative numbers. The damping and noise
 * tests cannot list exact results, so they check properties over many samples, such as bounds,
 * continuity and never passing the target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"

TEST(MathfTest, RoundSendsHalvesToEven) {
    struct Case {
        float value, rounded;
    };
    // Ties go to the even neighbor, so 2.5 gives 2 but 3.5 gives 4. The value 0.49999997 catches
    // rounding done by adding 0.5 and taking the floor, since that sum rounds up to 1 in float. At
    // 1e8 a float is already whole and must come back unchanged.
    const Case cases[] = {{0.5f, 0},        {1.5f, 2},   {2.5f, 2},   {3.5f, 4}, {-0.5f, 0},
                          {-1.5f, -2},      {-2.5f, -2}, {2.4f, 2},   {2.6f, 3}, {-2.6f, -3},
                          {0.49999997f, 0}, {7, 7},      {1e8f, 1e8f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
    }
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
}

TEST(MathfTest, RepeatPingPongAndDeltaAngle) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps into the range from 0 up to but not including length, so 3 becomes 0 and -1
    // becomes 2. PingPong runs up and back with a period of twice the length: 4 is one past the
    // turn at 3 and gives 2.
    const Case cases[] = {{0, 3, 0, 0},          {1, 3, 1, 1},  {3, 3, 0, 3}, {4, 3, 1, 2},
                          {5.5f, 3, 2.5f, 0.5f}, {-1, 3, 2, 1}, {7, 3, 1, 1}, {-4, 3, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }

    struct AngleCase {
        float current, target, delta;
    };
    // The result is the shorter way round, above -180 and up to 180. A half turn is reported as
    // 180 in either direction: from 90 to -90 gives 180, not -180.
    const AngleCase angles[] = {{0, 90, 90},   {0, 270, -90},  {350, 10, 20},  {10, 350, -20},
                                {0, 180, 180}, {-720, 45, 45}, {90, -90, 180}, {30, 30, 0}};
    for (const AngleCase& c : angles)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " " << c.target;
    // The result is not wrapped: halfway along the 20 degrees from 350 to 10 is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 20, 15), 365.0f, 1e-4f);
    // The gap is 30 degrees. A step of 15 gives 365, while a step of 45 reaches the target and
    // returns it as it was passed, 20 and not 380.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 20, 45), 20.0f, 1e-4f);
}

TEST(MathfTest, InterpolationClampsLikeUnity) {
    EXPECT_EQ(Mathf::Lerp(10, 20, 0.5f), 15.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // An empty range would be 0 / 0; the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 30), -10.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // With t = 0.25, t * t * (3 - 2 * t) is 0.0625 * 2.5 = 0.15625, scaled by the range of 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(MathfTest, SmallHelpersFollowUnityEdgeCases) {
    // Zero counts as positive, so callers never get 0 from Sign.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Max({3.0f, 9.0f, -1.0f}), 9.0f);
    EXPECT_EQ(Mathf::Min({3, 9, -1}), -1);
    // An empty list has no maximum and gives 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, Mathf::PI, 1e-6f);

    struct PowerCase {
        int value;
        bool isPower;
        int next;
    };
    // Zero passes as a power of two and is its own next one; a negative value does not pass, and
    // its next power is 0.
    const PowerCase powers[] = {{1, true, 1},     {2, true, 2}, {3, false, 4}, {64, true, 64},
                                {65, false, 128}, {0, true, 0}, {-4, false, 0}};
    for (const PowerCase& c : powers) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    }
}

TEST(MathfTest, SmoothDampSettlesOnTargetWithoutOvershoot) {
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 5, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_LE(value, 5.0f);
    }
    EXPECT_NEAR(value, 5.0f, 1e-3f);

    float limitedVelocity = 0;
    float limited = Mathf::SmoothDamp(0, 100, limitedVelocity, 1.0f, 1.0f, 0.5f);
    EXPECT_LT(limited, 1.0f);
    // No time passes, so the value stays at 3 despite the velocity left over from the loop.
    EXPECT_EQ(Mathf::SmoothDamp(3, 5, velocity, 0.2f, 0.0f), 3.0f);
}

TEST(MathfTest, PerlinNoiseIsBoundedContinuousAndDeterministic) {
    float minimum = 1, maximum = 0;
    for (int i = 0; i < 2000; ++i) {
        // The samples run from -50 to about 57 in x and from 13 to about -45 in y, so both cross
        // zero and cover negative coordinates.
        float x = -50.0f + i * 0.0537f;
        float y = 13.0f - i * 0.0291f;
        float n = Mathf::PerlinNoise(x, y);
        ASSERT_FALSE(std::isnan(n));
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
        // A step of 0.001 may change the noise by no more than 0.01, which would catch a jump at a
        // cell border.
        ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f) << x << " " << y;
        ASSERT_NEAR(Mathf::PerlinNoise(x, y + 0.001f), n, 0.01f) << x << " " << y;
        minimum = std::fmin(minimum, n);
        maximum = std::fmax(maximum, n);
    }
    // It is noise, not a constant.
    EXPECT_LT(minimum, 0.3f);
    EXPECT_GT(maximum, 0.7f);
    // Whole-number coordinates give the middle value 0.5, so sampling at whole steps shows no
    // variation.
    EXPECT_NEAR(Mathf::PerlinNoise(3, 7), 0.5f, 1e-6f);
    // These lie far beyond the range of a 32-bit int, so finding the cell must not depend on a
    // plain conversion to int.
    for (float far : {1e9f, -1e9f, 3e38f}) {
        float n = Mathf::PerlinNoise(far, 0.5f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
    }
    EXPECT_EQ(Mathf::PerlinNoise(NAN, 1), 0.5f);
}
