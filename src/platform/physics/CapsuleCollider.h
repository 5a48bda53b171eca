#pragma once

#include "platform/physics/Collider.h"

// A capsule along the local x, y or z axis (direction 0, 1, 2), as in Unity: the height counts the caps.
class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    void SetDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;
    bool ResizeShape(btCollisionShape& shape, const Vector3& lossyScale) override;
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                      Vector3& normal) const override;
    Vector3 ClosestPointLocal(const Vector3& point) const override;

private:
    void ScaleSizes(const Vector3& lossyScale);

    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
    float _scaledRadius = 0.5f;
    float _halfSegment = 0.5f;  // from the centre to either cap's centre
};
