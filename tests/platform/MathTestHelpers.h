/*
 * Gives the math tests readable failure messages and tolerant comparisons. GoogleTest finds the
 * PrintTo overloads by argument type when an assertion fails, and the two predicates return an
 * AssertionResult, so EXPECT_TRUE prints their text with the values involved.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

// PrintTo has to live in the namespace of the type it prints, or GoogleTest does not find it and
// falls back to its generic output.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << v.ToString();
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << q.ToString();
}
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    *os << "\n" << m.ToString();
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << c.ToString();
}

// Looser than the types' own ==, for results that went through trigonometry.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-4f) {
    // Measures the length of the difference, not each component: errors of 0.00008 in both x and y
    // add up to about 0.000113 and fail the default tolerance.
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is not within " << tolerance << " of " << expected.ToString();
}

// Same rotation: compares what the two do to the three axes, so q and -q match.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-4f) {
    // Three axes are needed because one is not enough: a turn about up leaves up where it was.
    for (const Vector3& axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        if ((actual * axis - expected * axis).magnitude() > tolerance)
            return ::testing::AssertionFailure()
                   << actual.ToString() << " rotates " << axis.ToString() << " to "
                   << (actual * axis).ToString() << ", expected " << (expected * axis).ToString();
    }
    return ::testing::AssertionSuccess();
}
