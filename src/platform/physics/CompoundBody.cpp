#include "platform/physics/CompoundBody.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"

namespace {
// Exactly: Unity's equality lets a hundred-thousandth through, a fragment's own size here.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

btScalar CompoundBody::Shape::getContactBreakingThreshold(btScalar share) const {
    return smallestChild * share;
}

CompoundBody::CompoundBody(const Transform& parent, int layer, bool trigger)
    : _parent(&parent), _layer(layer), _trigger(trigger), _parentScale(parent.lossyScale()) {
    _shape.setUserPointer(this);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &_shape, btVector3(0, 0, 0));
    info.m_startWorldTransform = ParentPose();
    _body = std::make_unique<btRigidBody>(info);
    _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    _body->setGravity(btVector3(0, 0, 0));
    _body->setUserPointer(nullptr);
    int flags = _body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    _body->setCollisionFlags(flags);
}

CompoundBody::~CompoundBody() = default;

CompoundBody* CompoundBody::Of(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape == nullptr || !shape->isCompound()) return nullptr;
    return static_cast<CompoundBody*>(shape->getUserPointer());
}

Collider* CompoundBody::ColliderOf(const btCollisionObject& object, int childIndex) {
    if (CompoundBody* compound = Of(object)) {
        if (childIndex < 0 || childIndex >= compound->size()) return nullptr;
        return compound->child(childIndex);
    }
    return static_cast<Collider*>(object.getUserPointer());
}

btTransform CompoundBody::ParentPose() const {
    return btTransform(PhysicsWorld::ToBullet(_parent->rotation()), PhysicsWorld::ToBullet(_parent->position()));
}

int CompoundBody::Add(Collider& collider, btCollisionShape& shape, const btTransform& worldPose) {
    const Transform& t = collider.transform();
    _shape.addChildShape(ParentPose().inverse() * worldPose, &shape);
    _shape.smallestChild = std::min(_shape.smallestChild, shape.getAngularMotionDisc());
    _children.push_back({&collider, &t, t.localPosition(), t.localRotation(), t.localScale(), btTransform(),
                         _placement - 1});
    return size() - 1;
}

Collider* CompoundBody::Remove(int index) {
    // The box in the parent's frame is left as large as it was: it still holds every child, and working it
    // out anew walks them all.
    _shape.removeChildShapeByIndex(index);
    const size_t i = static_cast<size_t>(index);
    _children[i] = _children.back();
    _children.pop_back();
    return i < _children.size() ? _children[i].collider : nullptr;
}

void CompoundBody::MoveTo(const btTransform& pose) {
    _body->setWorldTransform(pose);
    ++_placement;
}

btTransform CompoundBody::ChildPose(int index) const {
    const Child& c = _children[static_cast<size_t>(index)];
    if (c.posedAt == _placement) return c.pose;
    // While the parent is where the body was placed, the child's transform is where it was placed too: its
    // pose is worked out from it exactly as a body of its own would have been placed, to the last bit, so
    // that a query on the edge of reach answers as it does for a collider on its own.
    const btTransform& pose = _body->getWorldTransform();
    c.pose = pose == ParentPose() ? PhysicsWorld::CenterPose(*c.collider, c.collider->_scale)
                                  : pose * _shape.getChildTransform(index);
    c.posedAt = _placement;
    return c.pose;
}

bool CompoundBody::StillHeld(int index) const {
    const Child& c = _children[static_cast<size_t>(index)];
    const Transform& t = *c.transform;
    return t.parent() == _parent && Same(t.localPosition(), c.localPosition) &&
           Same(t.localRotation(), c.localRotation) && Same(t.localScale(), c.localScale);
}
