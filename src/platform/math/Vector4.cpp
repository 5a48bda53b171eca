/*
 * Holds the vector's text output, stepping and projection, and the shared slot that a bad index
 * falls back to.
 */
#include "platform/math/Vector4.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

// The slot is cleared on each call, so a value written through an earlier bad index is not read
// back by the next one.
float& Vector4::BadIndex() {
    static float dummy;
    dummy = 0.0f;
    Log::Error("Invalid Vector4 index");
    return dummy;
}

std::string Vector4::ToString() const {
    return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", x, y, z, w);
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 toTarget = target - current;
    float sqrDistance = toTarget.sqrMagnitude();
    // Equal points return here, which keeps the division below from being by zero. A negative step
    // skips the second test and moves away from the target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& vector, const Vector4& onNormal) {
    float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < Mathf::Epsilon) return zero;
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}
