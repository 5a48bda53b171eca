#pragma once

#include "platform/physics/Collider.h"

// A sphere; the radius scales by the largest axis of the transform's scale, as in Unity.
class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;
    bool ResizeShape(btCollisionShape& shape, const Vector3& lossyScale) override;
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                      Vector3& normal) const override;
    Vector3 ClosestPointLocal(const Vector3& point) const override;

private:
    void ScaleRadius(const Vector3& lossyScale);

    float _radius = 0.5f;
    float _scaledRadius = 0.5f;
};
