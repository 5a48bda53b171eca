/*
 * Holds the longer Vector3 operations: stepping, angles, projection and damped following. Tests on
 * squared lengths guard the divisions, so degenerate input gives a defined result instead of NaN.
 * SmoothDamp is meant to be called repeatedly, with the caller storing currentVelocity between
 * calls.
 */
#include "platform/math/Vector3.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

float& Vector3::BadIndex() {
    static float dummy;
    dummy = 0.0f;
    Log::Error("Invalid Vector3 index");
    return dummy;
}

std::string Vector3::ToString() const {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float sqrDistance = toTarget.sqrMagnitude();
    // A target within reach is returned exactly, so repeated steps end on it. A negative step
    // skips this test and moves away.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1 for parallel vectors, outside the domain of acos.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the sign of the dot product is used, so axis need not be unit length.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length allows any normal length: (3, 4, 0) onto (2, 0, 0) is 6 / 4 =
    // 1.5 times the normal, or (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    float sqrLength = Dot(planeNormal, planeNormal);
    // A zero normal removes nothing, matching Project, which returns zero; the two results still
    // add up to vector.
    if (sqrLength < Mathf::Epsilon) return vector;
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrLength);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrDistance = change.sqrMagnitude();
    // Shortens the whole vector, so the direction survives. With maxSpeed 10 and smoothTime 0.5
    // the limit is 5, and a gap of 20 is treated as 5.
    if (sqrDistance > maxChange * maxChange) change = change / Mathf::Sqrt(sqrDistance) * maxChange;
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // output now equals originalTarget, so this sets the velocity to zero and the next call
        // starts from rest.
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}
