/*
 * Checks the Random generator's seeding, saved state, ranges and shape samplers. The generator's
 * state is shared by every caller, so each test seeds it first and does not depend on the tests
 * run before it. Draws move that state on, so adding or reordering them changes what later lines
 * of the same test see.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MathTestHelpers.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace {

std::vector<float> Draw(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::value());
    return values;
}

}  // namespace

TEST(RandomTest, SequenceIsPinnedForASeed) {
    // Reference values computed independently from xorshift128; they must not change between machines.
    Random::InitState(42);
    const int expected[] = {683, 962, 395, 347, 394, 932};
    for (int value : expected) EXPECT_EQ(Random::Range(0, 1000), value);
}

TEST(RandomTest, SameSeedRepeatsAndDifferentSeedsDiffer) {
    Random::InitState(7);
    std::vector<float> first = Draw(20);
    Random::InitState(7);
    EXPECT_EQ(Draw(20), first);
    Random::InitState(8);
    EXPECT_NE(Draw(20), first);
}

TEST(RandomTest, SavedStateReplaysTheSequence) {
    Random::InitState(99);
    // Moves away from the seeded start, so that restoring the saved state cannot pass by merely
    // seeding again.
    Draw(5);
    Random::State saved = Random::state();
    std::vector<float> next = Draw(10);
    Random::state(saved);
    EXPECT_EQ(Draw(10), next);
}

TEST(RandomTest, AllZeroStateIsRejected) {
    Random::InitState(3);
    Random::State before = Random::state();
    LogCapture capture;
    Random::state(Random::State{});
    EXPECT_TRUE(capture.Contains("Random state cannot be all zero"));
    // Xorshift turns an all-zero state into itself and would yield zeros from then on, so the
    // refused state must leave the old one in place.
    EXPECT_EQ(Random::state(), before);
}

TEST(RandomTest, IntRangeExcludesMaxAndCoversEveryValue) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = Random::Range(-3, 5);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 5);
        seen.insert(value);
    }
    // The maximum is excluded, so -3 to 4 gives eight values.
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(6, 7), 6);
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds) {
    Random::InitState(2);
    float lowest = 10, highest = -10;
    for (int i = 0; i < 5000; ++i) {
        float value = Random::Range(-2.5f, 1.5f);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 1.5f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        float reversed = Random::Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
        float unit = Random::value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // Staying inside the bounds is not enough: the samples must also come within 0.1 of both ends.
    EXPECT_LT(lowest, -2.4f);
    EXPECT_GT(highest, 1.4f);
}

TEST(RandomTest, GeometricSamplesHaveTheRightShape) {
    Random::InitState(5);
    // Samples stuck in the positive octant would average about 0.375 on each axis, a length near
    // 0.65, far above the 0.05 allowed below.
    Vector3 sphereSum;
    for (int i = 0; i < 2000; ++i) {
        Vector3 inside = Random::insideUnitSphere();
        ASSERT_LE(inside.magnitude(), 1.0f + 1e-6f);
        sphereSum += inside;
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion rotation = Random::rotationUniform();
        ASSERT_NEAR(Quaternion::Dot(rotation, rotation), 1.0f, 1e-5f);
    }
    // Centred on the origin, not stuck in one octant.
    EXPECT_LT((sphereSum / 2000.0f).magnitude(), 0.05f);

    // Only the hue is free; with the value fixed at 1, the largest channel is 1 for any hue.
    Color color = Random::ColorHSV(0, 1, 1, 1, 1, 1);
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_NEAR(color.maxColorComponent(), 1.0f, 1e-5f);
}
