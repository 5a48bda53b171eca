/*
 * Checks the 4x4 matrix: storage order, building from position, rotation and scale, inverting,
 * decomposing and projecting. One table of transforms feeds the build, inverse and decompose
 * tests, so a row added there is tested in each of them. Expected results come from applying the
 * quaternion and vector operations directly, or from points whose projection is known in advance.
 */
#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "platform/log/Log.h"
#include "platform/math/Matrix4x4.h"

namespace {

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The rows go from identity to uneven scales and angles beyond 180 degrees. Keep scales non-zero
// here, since the inverse test needs invertible matrices, and positive, since the decompose test
// expects the same scale and rotation back.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 10}, {30, -45, 60}, {2, 3, 0.5f}},
    {{0, 0, 0}, {90, 0, 0}, {4, 4, 4}},
    {{7, -8, 9}, {-120, 200, 10}, {0.25f, 1, 6}},
};

}  // namespace

TEST(MatrixTest, StorageIsColumnMajor) {
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(m(0, 3), 1.0f);
    // The flat index is row + 4 * column, so row 0, column 3 is element 12.
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[13], 2.0f);
    EXPECT_EQ(m.m23, 3.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));

    m.SetColumn(1, {5, 6, 7, 8});
    EXPECT_EQ(m(2, 1), 7.0f);
    m.SetRow(3, {0, 0, 0, 9});
    // Held 8 from the SetColumn above until SetRow overwrote it.
    EXPECT_EQ(m.m31, 0.0f);
    EXPECT_EQ(m.m33, 9.0f);
    EXPECT_EQ(m.transpose()(1, 2), 7.0f);
}

TEST(MatrixTest, BadIndicesAreLoggedAndReadAsZero) {
    LogCapture capture;
    // Starts as identity, which is what the comparison below relies on after the rejected SetRow.
    Matrix4x4 m;
    EXPECT_EQ(m(4, 0), 0.0f);
    EXPECT_EQ(m.GetColumn(-1), Vector4::zero);
    m.SetRow(7, Vector4::one);
    EXPECT_EQ(m, Matrix4x4::identity);
    // One line for each of the three bad calls, with none from the comparison.
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST(MatrixTest, TrsScalesThenRotatesThenMoves) {
    const Vector3 point{1, -2, 0.5f};
    for (const TrsCase& c : kTrsCases) {
        Quaternion rotation = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
        Vector3 expected = c.position + rotation * Vector3::Scale(c.scale, point);
        EXPECT_TRUE(Near(m.MultiplyPoint(point), expected)) << c.euler.ToString();
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), expected)) << c.euler.ToString();
        // Directions ignore the translation, so the position is left out of the expected value.
        EXPECT_TRUE(Near(m.MultiplyVector(point), rotation * Vector3::Scale(c.scale, point)));
        Matrix4x4 composed =
            Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(c.scale);
        EXPECT_EQ(composed, m);
        // A rotation has determinant 1, so only the scales count: 2 * 3 * 0.5 = 3 for the third
        // row.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
    }
}

TEST(MatrixTest, InverseTimesMatrixIsIdentity) {
    for (const TrsCase& c : kTrsCases) {
        Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        EXPECT_EQ(m.inverse() * m, Matrix4x4::identity) << c.euler.ToString();
    }
    Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    Matrix4x4 product = projection.inverse() * projection;
    // Compared element by element with a wider tolerance than the matrix equality used for the
    // transforms above.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], Matrix4x4::identity[i], 1e-4f) << i;
    // A scale of 0 flattens y and cannot be undone; the result is the zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
}

TEST(MatrixTest, RotationAndLossyScaleRecoverTrs) {
    for (const TrsCase& c : kTrsCases) {
        Quaternion rotation = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
        EXPECT_TRUE(SameRotation(m.rotation(), rotation)) << c.euler.ToString();
        EXPECT_TRUE(Near(m.lossyScale(), c.scale)) << c.euler.ToString();
    }
    // The lengths of the columns alone would give 2; the mirroring has to be recovered as a sign.
    EXPECT_TRUE(Near(Matrix4x4::Scale({-2, 1, 1}).lossyScale(), {-2, 1, 1}));
}

TEST(MatrixTest, PerspectiveMapsNearAndFarPlanesToClipDepth) {
    const float nearPlane = 0.3f, farPlane = 100.0f;
    Matrix4x4 projection = Matrix4x4::Perspective(90, 2.0f, nearPlane, farPlane);
    // View space looks down -z; with a 90 degree vertical field of view the top edge is at y = distance.
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, -nearPlane}), {0, 0, -1}));
    // Depth comes out as -1 on the near plane and 1 on the far one, after the division by w.
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, -farPlane}), {0, 0, 1}, 1e-3f));
    // The expected depth is taken from a point on the axis at the same distance, so this check is
    // about y alone.
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 5, -5}), {0, 1, projection.MultiplyPoint({0, 0, -5}).z}));
    // With an aspect of 2 the right edge is at x = 2 * distance, here 10.
    EXPECT_TRUE(Near(projection.MultiplyPoint({10, 0, -5}), {1, 0, projection.MultiplyPoint({0, 0, -5}).z}));
    Vector4 clip = projection * Vector4{0, 0, -nearPlane, 1};
    // Before the division, w holds the distance in front of the camera.
    EXPECT_NEAR(clip.w, nearPlane, 1e-6f);

    Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
    // Right, bottom and near map to (1, -1, -1); the opposite corner follows below.
    EXPECT_TRUE(Near(ortho.MultiplyPoint({2, -1, -0.5f}), {1, -1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({-2, 1, -10}), {-1, 1, 1}));
}
