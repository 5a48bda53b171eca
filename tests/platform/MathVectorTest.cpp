/*
 * Pins down the vector types: comparison tolerance, normalizing, products, angles, interpolation,
 * conversions and indexing. Most cases compare with hand-computed values through the types' own
 * tolerant equality; the damping test instead runs a loop of frames and checks each step against
 * the one before.
 */
#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "platform/log/Log.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

TEST(Vector3Test, EqualityToleratesOnlyTinyDifferences) {
    // Together with the next check this places the tolerance between 0.000005 and 0.0001.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000005f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2.001f, 3));
}

TEST(Vector3Test, NormalizedIsUnitLengthOrZeroWhenTooShort) {
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).normalized().magnitude(), 1.0f);
    EXPECT_EQ(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f));
    // A vector this short has no dependable direction, so the result is zero instead of a blown-up
    // unit vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    Vector3 v{0, 0, -2};
    // Normalize changes the vector in place, while normalized() above returns the result.
    v.Normalize();
    EXPECT_EQ(v, Vector3::back);
}

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    // The three checks go round the axes in one cycle; swapping the operands of a cross product
    // flips its sign.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector3Test, AngleAndSignedAngle) {
    struct Case {
        Vector3 from, to;
        float angle, signedAboutUp;
    };
    // Positive about up means turning from forward towards right. Exactly opposite vectors have a
    // zero cross product and so no side of their own; the expected sign is then plus. Lengths do
    // not matter, and a zero vector gives angle 0.
    const Case cases[] = {
        {Vector3::forward, Vector3::right, 90, 90},
        {Vector3::forward, Vector3::left, 90, -90},
        {Vector3::forward, Vector3::back, 180, 180},
        {Vector3::forward, {1, 0, 1}, 45, 45},
        {{2, 0, 0}, {5, 0, 0}, 0, 0},
        {Vector3::zero, Vector3::up, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f) << c.from.ToString() << c.to.ToString();
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAboutUp, 1e-3f)
            << c.from.ToString() << c.to.ToString();
    }
    // In 2D the positive direction is counterclockwise, from right to up.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
}

TEST(Vector3Test, InterpolationAndStepping) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.25f), Vector3(2.5f, 5, 7.5f));
    // Lerp clamps t to 1 and stops at the end point; LerpUnclamped below carries on to twice the
    // distance.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), Vector3(10, 20, 30));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 2.0f), Vector3(20, 40, 60));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
    // A step longer than the remaining distance lands on the target and does not pass it.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 30.0f), Vector3(10, 0, 0));
    // Length 10 is cut to 5, halving each component; the vector of length 5 below is under its
    // limit and stays as it is.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 6, 8}, 5.0f), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 6.0f), Vector3(0, 3, 4));
}

TEST(Vector3Test, ProjectionAndReflection) {
    // The axis need not be of unit length: the dot product 8 over the squared length 4 gives 2,
    // and 2 times (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
    // A zero axis would mean dividing by zero; the result is zero instead.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
}

TEST(Vector3Test, SmoothDampApproachesTargetWithoutOvershoot) {
    Vector3 position{0, 0, 0};
    Vector3 velocity;
    const Vector3 target{10, 0, 0};
    float previousDistance = Vector3::Distance(position, target);
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is passed by reference and carries the motion from one call to the next, so
        // it must not be reset inside the loop. The 300 frames make 5 seconds, many times the
        // smoothing time of 0.3.
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(position.x, target.x);
        float distance = Vector3::Distance(position, target);
        ASSERT_LE(distance, previousDistance);
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));

    Vector3 limited;
    Vector3 limitedVelocity;
    // With six arguments the speed limit comes before the time step; the shorter form above takes
    // the time step in that place.
    limited = Vector3::SmoothDamp(limited, target, limitedVelocity, 0.3f, 2.0f, 0.1f);
    EXPECT_LE(limitedVelocity.magnitude(), 2.0f + 1e-4f);

    // A frame of zero length must leave the position alone, even though velocity still holds a
    // value from the loop.
    Vector3 still = Vector3::SmoothDamp({1, 2, 3}, target, velocity, 0.3f, 0.0f);
    EXPECT_EQ(still, Vector3(1, 2, 3));
}

TEST(Vector3Test, ConvertsToAndFromOtherVectors) {
    Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo, Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(1, 2), Vector3(1, 2, 0));
    Vector2 dropped = Vector3(1, 2, 3);
    EXPECT_EQ(dropped, Vector2(1, 2));
    // Widening to four components sets w to 0, and narrowing below drops w without dividing by it.
    Vector4 four = Vector3(1, 2, 3);
    EXPECT_EQ(four, Vector4(1, 2, 3, 0));
    Vector3 back = Vector4(1, 2, 3, 4);
    EXPECT_EQ(back, Vector3(1, 2, 3));
}

TEST(Vector3Test, IndexingReadsComponentsAndLogsBadIndex) {
    Vector3 v{1, 2, 3};
    v[1] = 5;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_EQ(v[2], 3.0f);
    LogCapture capture;
    // A bad index is logged and reads as 0, and the last check shows that the vector itself is
    // untouched.
    EXPECT_EQ(v[3], 0.0f);
    EXPECT_TRUE(capture.Contains("Invalid Vector3 index"));
    EXPECT_EQ(v, Vector3(1, 5, 3));
}

TEST(Vector2Test, ArithmeticAndLength) {
    // (2, 4) + (3, 3) - (0.5, 0.5) = (4.5, 6.5), covering the scalar on either side.
    Vector2 v = Vector2(1, 2) * 2.0f + 3.0f * Vector2::one - Vector2(1, 1) / 2.0f;
    EXPECT_EQ(v, Vector2(4.5f, 6.5f));
    EXPECT_EQ(-Vector2::up, Vector2::down);
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-3f);
}
