#pragma once

#include "platform/math/Vector3.h"

class Collider;

// Where a ray met a collider: the world point, the surface normal there and the distance from the origin.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};
