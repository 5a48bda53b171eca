#pragma once

#include "platform/physics/Collider.h"

// A box of the given size about its centre, scaled by the transform's scale on each axis.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                      Vector3& normal) const override;
    Vector3 ClosestPointLocal(const Vector3& point) const override;

private:
    Vector3 _size = Vector3::one;
    Vector3 _halfExtents{0.5f, 0.5f, 0.5f};
};
