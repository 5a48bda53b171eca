/*
 * Pins down the conventions of Quaternion: angles in degrees, a left-handed frame with y up and z
 * forward, and Euler angles applied as roll, pitch, then yaw. Single directions are checked by
 * rotating a vector, whole orientations through SameRotation, since q and -q turn vectors alike
 * and one rotation can have several Euler readings. The later tests build on the earlier ones by
 * using Euler to state the rotations they expect.
 */
#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"

TEST(QuaternionTest, PositiveAnglesTurnTheLeftHandedWay) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{0, 180, 0}, Vector3::right, Vector3::left},
        // z first, then x, then y: roll up->left, pitch keeps left, yaw left->forward.
        {{90, 90, 90}, Vector3::up, Vector3::forward},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.euler.ToString();
}

TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    // The rightmost factor acts first: roll by 10, then pitch by 20, then yaw by 30. Euler takes
    // the same angles in x, y, z order.
    Quaternion composed = Quaternion::AngleAxis(30, Vector3::up) * Quaternion::AngleAxis(20, Vector3::right) *
                          Quaternion::AngleAxis(10, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(20, 30, 10), composed));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // Includes pitches at and close to 90 degrees up and down, where yaw and roll turn about the
    // same line. {90, 30, 0} and {90, 40, 10} are one rotation, so the angles read back may differ
    // from those given, and the test compares the rotations rebuilt from them.
    const Vector3 angles[] = {
        {0, 0, 0},   {10, 20, 30},  {-10, 0, 0},      {45, -135, 270},     {89, 10, 20},
        {90, 30, 0}, {-90, 45, 20}, {89.99f, 10, 20}, {-89.995f, 300, 70}, {180, 0, 0},
        {100, 0, 0}, {0, 359, 1},   {-170, 200, -45}, {270, 90, 0},        {12.5f, 370, -720},
    };
    for (const Vector3& e : angles) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 read = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f) << e.ToString();
            // The upper bound is strict. Adding 360 to a tiny negative angle rounds to exactly 360
            // in a float, which has to be read as 0.
            EXPECT_LT(read[axis], 360.0f) << e.ToString();
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q)) << e.ToString() << " read " << read.ToString();
    }
}

TEST(QuaternionTest, EulerAnglesReadBackInUnityRanges) {
    struct Case {
        Vector3 euler, expected;
    };
    // A pitch of 100 lies past the vertical, so it reads as 180 - 100 = 80 with yaw and roll both
    // turned by 180. The other rows just wrap: -10 becomes 350 and 400 becomes 40.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{100, 0, 0}, {80, 180, 180}},
        {{0, 400, 0}, {0, 40, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler).eulerAngles(), c.expected, 1e-2f)) << c.euler.ToString();
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUpright) {
    // The lengths vary on purpose, as only the direction may matter. The last two are vertical,
    // parallel to the default up vector.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, -1, 0.5f}, {0, 1, 0}, {0, -3, 0}};
    for (const Vector3& direction : directions) {
        Quaternion q = Quaternion::LookRotation(direction);
        EXPECT_TRUE(Near(q * Vector3::forward, direction.normalized())) << direction.ToString();
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, direction.normalized()), 0.0f, 1e-4f);
        // The up axis leans towards world up unless the view is vertical.
        if (Vector3::Cross(direction, Vector3::up).sqrMagnitude() > 1e-6f) {
            EXPECT_GT(up.y, 0.0f) << direction.ToString();
            // A level right axis means that the view has no roll.
            EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-4f) << direction.ToString();
        }
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // With right given as the up vector, up has to turn onto right. A roll of +90 takes right to
    // up, so this one is -90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::right),
                             Quaternion::Euler(0, 0, -90)));
}

TEST(QuaternionTest, LookRotationOfZeroIsIdentityWithWarning) {
    LogCapture capture;
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    EXPECT_TRUE(capture.Contains("Look rotation viewing vector is zero"));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    // For opposite directions the cross product is zero and gives no axis to turn about. The check
    // accepts whichever half turn is chosen, as long as it ends on the target. The last pair
    // differs in length alone.
    const Case cases[] = {
        {Vector3::forward, Vector3::right}, {{1, 2, 3}, {-3, 0, 1}}, {Vector3::up, Vector3::down},
        {Vector3::right, Vector3::left},    {{2, 0, 0}, {5, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized()))
            << c.from.ToString() << " -> " << c.to.ToString();
}

TEST(QuaternionTest, SlerpAndLerpInterpolateTheShortWay) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    // The ends are 90 degrees apart, so a quarter of the way is 10 + 22.5 = 32.5. A factor of 3 is
    // clamped to the end b, while the unclamped form runs on to 10 + 2 * 90 = 190.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 55, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 32.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 190, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 55, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.0f), a));

    // 350 and 10 are 20 degrees apart across 0, and -b is the same rotation as b.
    Quaternion c = Quaternion::Euler(0, 350, 0);
    Quaternion negatedA{-a.x, -a.y, -a.z, -a.w};
    // The two calls use a and its negative, so one of them meets a negative dot product with c and
    // must flip an end. Without the flip it would go the long way, and half of that is 180 instead
    // of 0.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(c, negatedA, 0.5f), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(c, a, 0.5f), Quaternion::identity));
}

TEST(QuaternionTest, AngleEqualityAndRotateTowards) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-2f);
    // A turn of 270 is measured the short way round, as 360 - 270 = 90.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0, 270)), 90.0f, 1e-2f);
    EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
    EXPECT_TRUE(a == (Quaternion{-a.x, -a.y, -a.z, -a.w}));
    EXPECT_FALSE(a == b);

    Quaternion stepped = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(a, stepped), 30.0f, 1e-2f);
    // The allowed 500 degrees exceed the 90 between the two, so the step stops at b and does not
    // overshoot.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500.0f), b));
}

TEST(QuaternionTest, InverseUndoesAndAngleAxisRoundTrips) {
    Quaternion q = Quaternion::Euler(30, -60, 45);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3)));

    // The axis has a length of about 1.41. It must be normalised on the way in, and ToAngleAxis
    // gives it back with unit length.
    Quaternion turn = Quaternion::AngleAxis(70, Vector3(1, 1, 0));
    float angle = 0;
    Vector3 axis;
    turn.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));

    // No turn has no axis of its own, so a fixed one, right, is returned with the angle 0.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right);
    EXPECT_EQ((Quaternion{0, 0, 0, 2}.normalized()), Quaternion::identity);
}
