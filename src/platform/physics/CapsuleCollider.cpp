/*
 * Models a capsule as a segment along one local axis grown by a radius. ScaleSizes turns the set
 * sizes into the scaled radius and half segment, which both the Bullet shape and the local queries
 * use, so it has to run before either. Radius and height changes go through Resize and can keep
 * the existing shape; a new direction needs a rebuilt one.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/log/Log.h"

namespace {

// Bullet's capsule along any axis, whose sizes can change without a new shape: a tool's contact volume
// grows every frame while it works, and a new shape would drop and re-find every pair it is in.
class ResizableCapsule : public btCapsuleShape {
public:
    ResizableCapsule(int upAxis, float radius, float halfSegment) {
        // The axis must be set first, because Resize writes the half segment into that component.
        m_upAxis = upAxis;
        Resize(radius, halfSegment);
    }
    void Resize(float radius, float halfSegment) {
        m_collisionMargin = radius;  // a capsule is its segment grown by the radius
        m_implicitShapeDimensions.setValue(radius, radius, radius);
        m_implicitShapeDimensions[m_upAxis] = halfSegment;
    }
};

}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    Resize();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    Resize();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider: direction " + std::to_string(direction) + " is not 0, 1 or 2 (x, y, z)");
        return;
    }
    _direction = direction;
    // ResizeShape refuses a changed axis, so this asks for a rebuild directly.
    Refresh();
}

void CapsuleCollider::ScaleSizes(const Vector3& lossyScale) {
    const Vector3 scale{Mathf::Abs(lossyScale.x), Mathf::Abs(lossyScale.y), Mathf::Abs(lossyScale.z)};
    const float axial = scale[_direction];
    // The larger of the two cross scales is used so that the section stays round. For direction 1
    // the indices wrap to 2 and 0.
    const float radial = Mathf::Max(scale[(_direction + 1) % 3], scale[(_direction + 2) % 3]);
    _scaledRadius = Mathf::Max(Mathf::Abs(_radius) * radial, 1e-6f);
    // The height includes both caps, so the radius comes off each half: height 2 and radius 0.5
    // leave 0.5. A height below the diameter leaves 0, which is a sphere.
    _halfSegment = Mathf::Max(0.0f, Mathf::Abs(_height) * axial * 0.5f - _scaledRadius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& lossyScale) {
    ScaleSizes(lossyScale);
    return std::make_unique<ResizableCapsule>(_direction, _scaledRadius, _halfSegment);
}

bool CapsuleCollider::ResizeShape(btCollisionShape& shape, const Vector3& lossyScale) {
    auto& capsule = static_cast<ResizableCapsule&>(shape);  // CreateShape made it
    // Checked before ScaleSizes, so that a refusal leaves the stored sizes matching the old shape.
    if (capsule.getUpAxis() != _direction) return false;
    ScaleSizes(lossyScale);
    capsule.Resize(_scaledRadius, _halfSegment);
    return true;
}

Vector3 CapsuleCollider::ClosestPointLocal(const Vector3& point) const {
    Vector3 onAxis;
    onAxis[_direction] = Mathf::Clamp(point[_direction], -_halfSegment, _halfSegment);
    const Vector3 away = point - onAxis;
    // An inside point is returned unchanged, to the bit; RaycastLocal relies on this when it tests
    // for a difference of exactly zero.
    if (away.sqrMagnitude() <= _scaledRadius * _scaledRadius) return point;
    return onAxis + away.normalized() * _scaledRadius;
}

bool CapsuleCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   float& distance, Vector3& normal) const {
    if ((ClosestPointLocal(origin) - origin).sqrMagnitude() == 0) return false;  // starts inside
    const float r2 = _scaledRadius * _scaledRadius;
    float best = Mathf::Infinity;
    // The side: an infinite cylinder, kept where the hit lies between the caps.
    Vector3 o = origin, d = direction;
    // Without the axial part, the side becomes a circle of the scaled radius in the plane across
    // the axis.
    o[_direction] = 0;
    d[_direction] = 0;
    const float a = d.sqrMagnitude();
    // A ray along the axis cannot enter through the side; only the caps can stop it.
    if (a > 1e-12f) {
        const float b = Vector3::Dot(o, d);
        const float c = o.sqrMagnitude() - r2;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0) {
            // The smaller root is where the ray enters. With radius 0.5, a ray from 3 away
            // straight at the axis has a = 1, b = -3 and c = 8.75, so the discriminant is 0.25 and
            // t is 2.5.
            const float t = (-b - Mathf::Sqrt(discriminant)) / a;
            const float along = origin[_direction] + direction[_direction] * t;
            if (t >= 0 && Mathf::Abs(along) <= _halfSegment) {
                best = t;
                normal = (o + d * t) / _scaledRadius;
            }
        }
    }
    // The caps: spheres at both ends of the segment.
    for (float end : {-_halfSegment, _halfSegment}) {
        Vector3 centre;
        centre[_direction] = end;
        const Vector3 from = origin - centre;
        // The direction is unit length, so the quadratic's leading factor is 1 and is left out
        // here, unlike for the side.
        const float b = Vector3::Dot(from, direction);
        const float c = from.sqrMagnitude() - r2;
        const float discriminant = b * b - c;
        if (discriminant < 0) continue;
        const float t = -b - Mathf::Sqrt(discriminant);
        // The ray starts outside, so the nearest entry into any of the parts is the capsule's
        // surface; a cap's hit inside the cylinder comes later and loses.
        if (t >= 0 && t < best) {
            best = t;
            normal = (from + direction * t) / _scaledRadius;
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    return true;
}
