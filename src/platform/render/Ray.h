#pragma once

#include "platform/math/Vector3.h"

// A half-line from an origin along a unit direction, as cameras cast through screen points.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;

    Ray() = default;
    // The direction is normalised, as Unity's Ray does.
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
