/*
 * Keeps a sphere's scaled radius and answers ray and closest-point queries about its centre.
 * Creating or resizing the Bullet shape refreshes that radius, and the queries read it.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    Resize();
}

void SphereCollider::ScaleRadius(const Vector3& lossyScale) {
    const float scale =
        Mathf::Max({Mathf::Abs(lossyScale.x), Mathf::Abs(lossyScale.y), Mathf::Abs(lossyScale.z)});
    // Radius 0.5 under scale (1,-3,2) gives 1.5. The floor keeps the division in RaycastLocal away
    // from zero.
    _scaledRadius = Mathf::Max(Mathf::Abs(_radius) * scale, 1e-6f);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& lossyScale) {
    ScaleRadius(lossyScale);
    return std::make_unique<btSphereShape>(_scaledRadius);
}

bool SphereCollider::ResizeShape(btCollisionShape& shape, const Vector3& lossyScale) {
    ScaleRadius(lossyScale);
    static_cast<btSphereShape&>(shape).setUnscaledRadius(_scaledRadius);
    return true;
}

bool SphereCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  float& distance, Vector3& normal) const {
    // Solves t² + 2bt + c = 0, which needs a unit direction. From (0,0,-5) along +z at radius 1: b
    // = -5, c = 24, so t = 4.
    const float b = Vector3::Dot(origin, direction);
    const float c = origin.sqrMagnitude() - _scaledRadius * _scaledRadius;
    // A ray starting inside or on the sphere reports no hit.
    if (c <= 0) return false;
    const float discriminant = b * b - c;
    if (discriminant < 0) return false;
    const float t = -b - Mathf::Sqrt(discriminant);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    normal = (origin + direction * t) / _scaledRadius;
    return true;
}

Vector3 SphereCollider::ClosestPointLocal(const Vector3& point) const {
    if (point.sqrMagnitude() <= _scaledRadius * _scaledRadius) return point;
    return point.normalized() * _scaledRadius;
}
