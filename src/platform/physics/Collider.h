#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

class CompoundBody;
class Rigidbody;
class btCollisionObject;
class btTransform;
class btCollisionShape;

// A shape in the physics world, as Unity's Collider. It is in the world while it is enabled on an active
// object; it belongs to the nearest Rigidbody on its object or above, and with none it is static.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& center);

    Rigidbody* attachedRigidbody() const;
    // The world-space box around it as the world last placed it; empty when it is not in the world.
    Bounds bounds() const;
    // The point on or in the collider nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // This collider alone, as the world last placed it; false when the ray starts inside.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    // The shape scaled by the transform's lossy scale; the shape's frame sits at the centre.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) = 0;
    // In the shape's frame, with the sizes of the last CreateShape. `direction` is unit length; a ray that
    // starts inside reports nothing.
    virtual bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance,
                              float& distance, Vector3& normal) const = 0;
    virtual Vector3 ClosestPointLocal(const Vector3& point) const = 0;
    // Puts new sizes into the shape that the last CreateShape made, at the lossy scale it was made with;
    // false when that kind of change needs a new shape.
    virtual bool ResizeShape(btCollisionShape& shape, const Vector3& lossyScale);
    // Rebuilds the shape after a size changed.
    void Refresh();
    // After a size changed: resizes the shape where it can, so that the world keeps its pairs, else
    // rebuilds it.
    void Resize();

private:
    friend class Physics;
    friend class CompoundBody;
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool _isTrigger = false;
    Vector3 _center;

    // Where the world placed it last: its object's pose, or its place in the compound that carries it.
    btTransform WorldPose() const;

    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _ownObject;
    btCollisionObject* _object = nullptr;  // its own, its rigidbody's, or the compound's that carries it
    CompoundBody* _compound = nullptr;
    int _childIndex = -1;
    // Once moved, resized or driven on its own it keeps a body of its own until it leaves the world.
    bool _onItsOwn = false;
    Rigidbody* _body = nullptr;
    Vector3 _scale = Vector3::one;
    std::uint32_t _serial = 0;
    int _worldIndex = -1;
    int _layer = 0;
};
