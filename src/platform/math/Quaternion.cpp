/*
 * Builds, blends and takes apart rotations whose x, y, z hold the axis times sin(half angle) and
 * whose w holds cos(half angle). The builders turn degrees into half angles in radians; the
 * conversions back to angles normalize their input and the blends normalize their result, so
 * rounding does not pile up. Input without a direction or length falls back to identity. Because q
 * and -q are the same rotation, comparisons use the absolute dot product and blends may flip one
 * end first.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace {

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

float NormalizedDegrees(double degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // Rounding to float can land exactly on 360, and -0 would print oddly.
    if (result >= 360.0f || result == 0.0f) result = 0.0f;
    return result;
}

// Rotation from an orthonormal basis: the columns of a rotation matrix.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // The digits are row, then column: each basis vector fills one column.
    float m00 = right.x, m10 = right.y, m20 = right.z;
    float m01 = up.x, m11 = up.y, m21 = up.z;
    float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch first finds a component well away from zero, with s four times that component,
    // and divides by s to get the others; one fixed choice would divide by about zero for some
    // rotations. A half turn about y has diagonal -1, 1, -1 and trace -1, so the m11 branch runs:
    // s = 4, y = 1, w = 0.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first. eulerAngles() is derived from exactly this product, so the
    // two must change together.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // The rotation matrix of Ry * Rx * Rz; m12 = -sin(x).
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m21 = 2.0 * (qy * qz + qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double sinX = std::clamp(-m12, -1.0, 1.0);
    // m10 and m11 are cos(x) times sin(z) and cos(z), so this is |cos x|. Being non-negative, it
    // keeps ex within -90..90, and atan2 stays accurate near 90 where asin would not.
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(sinX, cosX);
    // Near x = +-90 degrees the y and z angles are ill-conditioned on their own, but y - z (looking down)
    // or y + z (looking up) is not: read that combination from entries scaled by 1 + |sin x|, so the
    // rebuilt rotation stays exact however close to the pole.
    bool down = sinX >= 0.0;
    // For x = 90, y = 30, z = 10 this is 30 - 10 = 20 degrees.
    double combined = down ? std::atan2(m01 - m20, m00 + m21) : std::atan2(-(m01 + m20), m00 - m21);
    double ey, ez;
    if (cosX < 1e-6) {
        // Gimbal lock: only the combination matters; put it all in y, as Unity does.
        ey = combined;
        ez = 0.0;
    } else {
        ey = std::atan2(m02, m22);
        // Taking z from the combination gives it the same error as ey, so the two errors cancel in
        // the rebuilt rotation.
        ez = down ? ey - combined : combined - ey;
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {NormalizedDegrees(ex * toDegrees), NormalizedDegrees(ey * toDegrees),
            NormalizedDegrees(ez * toDegrees)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 unit = axis.normalized();
    // normalized() returns an exact zero vector for an axis that is too short, so comparing with 0
    // is enough.
    if (unit.sqrMagnitude() == 0.0f) return identity;
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    // A negative w means more than 180 degrees: w = -0.5 has a half angle of 120, so angle is 240.
    angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    float sinHalf = std::sqrt(1.0f - cosHalf * cosHalf);
    if (sinHalf < 1e-6f) {
        axis = Vector3::right;
        return;
    }
    axis = Vector3{q.x, q.y, q.z} / sinHalf;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 direction = forward.normalized();
    if (direction.sqrMagnitude() == 0.0f) {
        Log::Warning("Look rotation viewing vector is zero");
        return identity;
    }
    // upwards need not be unit length or perpendicular to forward; it only fixes the roll, and up
    // is rebuilt from the other two axes.
    Vector3 right = Vector3::Cross(upwards, direction);
    // With upwards parallel to direction there is no right axis, so the shortest turn from +z
    // decides the roll.
    if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, direction);
    right.Normalize();
    Vector3 up = Vector3::Cross(direction, right);
    return FromBasis(right, up, direction);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    Vector3 from = fromDirection.normalized();
    Vector3 to = toDirection.normalized();
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(from, to);
    if (d >= 1.0f - 1e-6f) return identity;
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular axis works for the half turn.
        Vector3 axis = Vector3::Cross(Vector3::right, from);
        // When from lies along x its cross product with right vanishes, but the one with up does
        // not.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, from);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(from, to);
    // s is 2 cos(half angle) and c has length sin(angle), so c / s has length sin(half angle).
    // From forward to right, d = 0, s = 1.414 and c = (0, 1, 0), giving y = w = 0.707: a quarter
    // turn about y.
    float s = std::sqrt((1.0f + d) * 2.0f);
    return Normalize({c.x / s, c.y / s, c.z / s, s * 0.5f});
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    float sqrLength = Dot(rotation, rotation);
    if (sqrLength == 0.0f) return identity;
    // Dividing by the squared length also inverts input that is not unit length: (0, 0, 0, 2)
    // gives (0, 0, 0, 0.5).
    return Scaled({-rotation.x, -rotation.y, -rotation.z, rotation.w}, 1.0f / sqrLength);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Differences under about 0.16 degrees count as exactly 0, which RotateTowards tests before
    // dividing.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = b;
    float d = Dot(a, b);
    if (d < 0.0f) {
        target = Scaled(b, -1.0f);
        d = -d;
    }
    // Nearly equal rotations: sin(theta) is too small to divide by.
    if (d > 0.9995f) return LerpUnclamped(a, target, t);
    float theta = std::acos(Mathf::Min(d, 1.0f));
    float sinTheta = std::sin(theta);
    // Sine weights give constant angular speed. At theta = 60 degrees and t = 0.5 both are 0.5 /
    // 0.866 = 0.577.
    float weightA = std::sin((1.0f - t) * theta) / sinTheta;
    float weightB = std::sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(a, weightA), Scaled(target, weightB)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(target, t)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Rotations 90 degrees apart with a step of 30 give t = 1/3. The cap stops at `to`; a negative
    // step turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float length = std::sqrt(Dot(q, q));
    if (length < Mathf::Epsilon) return identity;
    return Scaled(q, 1.0f / length);
}

bool Quaternion::operator==(const Quaternion& b) const {
    // For unit quaternions this is the same tolerance as in Angle.
    return std::fabs(Dot(*this, b)) > 1.0f - 1e-6f;
}

std::string Quaternion::ToString() const {
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", x, y, z, w);
}
