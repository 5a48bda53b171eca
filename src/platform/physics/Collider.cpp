/*
 * Reports a collider's changes to the physics world and answers queries against this one shape. A
 * null _object means that it is not in the world: setters then only store their value, and the
 * shape queries return an empty result or the point they were given. Queries carry their input
 * into the shape's frame, call the derived class's local method and carry the answer back, using
 * the pose the world last placed rather than the transform's current one.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/CompoundBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

Collider::Collider() = default;

Collider::~Collider() {
    if (_worldIndex >= 0 && PhysicsWorld::existing() != nullptr)
        PhysicsWorld::existing()->RemoveCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::existing()) world->RemoveCollider(*this);
}

void Collider::OnTransformParentChanged() {
    if (PhysicsWorld* world = PhysicsWorld::existing()) world->Reparent(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    // Outside the world there is no Bullet object to update, so storing the flag is all there is
    // to do.
    if (_object == nullptr) return;
    // A compound holds colliders of one kind: this one moves to another.
    if (_compound != nullptr) {
        PhysicsWorld::Get().RefreshCollider(*this);
        return;
    }
    // The bit is cleared first so that turning the trigger off also takes effect; the object's
    // other flags are kept.
    int flags = _object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    _object->setCollisionFlags(flags);
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    Refresh();
}

void Collider::Refresh() {
    if (_object != nullptr) PhysicsWorld::Get().RefreshCollider(*this);
}

void Collider::Resize() {
    if (_object != nullptr) PhysicsWorld::Get().ResizeCollider(*this);
}

// The default for shapes that cannot change in place: false makes the caller fall back to a
// rebuild.
bool Collider::ResizeShape(btCollisionShape&, const Vector3&) {
    return false;
}

Rigidbody* Collider::attachedRigidbody() const {
    // In the world the body recorded there is the answer; outside it the hierarchy is searched
    // instead.
    if (_object != nullptr) return _body;
    return GetComponentInParent<Rigidbody>();
}

// Callers check _object first, since it is dereferenced here. In a compound that object's
// transform is the parent's pose, so the child's own pose has to come from the compound.
btTransform Collider::WorldPose() const {
    if (_compound != nullptr) return _compound->ChildPose(_childIndex);
    return _object->getWorldTransform();
}

Bounds Collider::bounds() const {
    if (_object == nullptr) return Bounds();
    btVector3 min, max;
    _shape->getAabb(WorldPose(), min, max);
    return Bounds::FromMinMax(PhysicsWorld::FromBullet(min), PhysicsWorld::FromBullet(max));
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    if (_object == nullptr) return point;
    const btTransform pose = WorldPose();
    const Vector3 local = PhysicsWorld::FromBullet(pose.invXform(PhysicsWorld::ToBullet(point)));
    return PhysicsWorld::FromBullet(pose * PhysicsWorld::ToBullet(ClosestPointLocal(local)));
}

bool Collider::Raycast(const Vector3& origin, const Vector3& rayDirection, RaycastHit& hit,
                       float maxDistance) const {
    // Unit length makes the distance come out in world units, and RaycastLocal requires it.
    const Vector3 direction = rayDirection.normalized();
    if (_object == nullptr || direction == Vector3::zero) return false;
    const btTransform pose = WorldPose();
    const Vector3 localOrigin = PhysicsWorld::FromBullet(pose.invXform(PhysicsWorld::ToBullet(origin)));
    // A direction is only rotated, not moved, and the transpose of a rotation is its inverse. The
    // pose carries no scale, so the local distance also holds along the world ray.
    const Vector3 localDirection =
        PhysicsWorld::FromBullet(pose.getBasis().transpose() * PhysicsWorld::ToBullet(direction));
    float distance = 0;
    Vector3 normal;
    // The hit is filled in only after success, so a miss leaves the caller's previous values
    // alone.
    if (!RaycastLocal(localOrigin, localDirection, maxDistance, distance, normal)) return false;
    hit.distance = distance;
    hit.point = origin + direction * distance;
    hit.normal = PhysicsWorld::FromBullet(pose.getBasis() * PhysicsWorld::ToBullet(normal)).normalized();
    hit.collider = const_cast<Collider*>(this);
    return true;
}
