/*
 * Keeps the box as centre plus half-size and derives its full size and corners on request. Growth
 * works the other way round: the current corners are combined with a new point, then turned back
 * into centre and half-size.
 */
#pragma once

#include "platform/math/Vector3.h"

// An axis-aligned box given by its centre and half-size, as Unity's Bounds: what a renderer covers.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full edge lengths, so a size of 2 stores extents of 1.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    void SetMinMax(const Vector3& newMin, const Vector3& newMax) { *this = FromMinMax(newMin, newMax); }
    void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    // Two opposite corners are enough, since together they hold the box's limits on each axis.
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.min());
        Encapsulate(other.max());
    }
    // Points exactly on a face count as inside.
    bool Contains(const Vector3& point) const {
        Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
};
