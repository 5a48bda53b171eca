#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Collider;
class Transform;

// The colliders of kinematic bodies held still under one parent (a tooth's hundreds of fragments), as one
// kinematic Bullet body at the parent's pose whose compound shape has a child per collider. When the jaw
// sways, Bullet moves one pose, works out one velocity and re-bounds one box, instead of one per fragment;
// the children's tree is in the parent's frame and does not change. Each child stays its own collider for
// triggers and queries: contacts carry the child's index.
class CompoundBody {
public:
    CompoundBody(const Transform& parent, int layer, bool trigger);
    ~CompoundBody();
    CompoundBody(const CompoundBody&) = delete;
    CompoundBody& operator=(const CompoundBody&) = delete;

    // The compound an object of the world is, if it is one.
    static CompoundBody* Of(const btCollisionObject& object);
    // The collider behind a contact or a query hit on an object: a compound's child, or the object's own.
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);

    const Transform& parent() const { return *_parent; }
    int layer() const { return _layer; }
    bool trigger() const { return _trigger; }
    btRigidBody& body() { return *_body; }
    const btRigidBody& body() const { return *_body; }
    int size() const { return static_cast<int>(_children.size()); }
    Collider* child(int index) const { return _children[static_cast<size_t>(index)].collider; }
    // The parent's lossy scale the children were placed at.
    const Vector3& parentScale() const { return _parentScale; }

    // The parent's pose now, as the body's pose.
    btTransform ParentPose() const;
    void MoveTo(const btTransform& pose);
    // Takes the collider's shape in at its pose in the world now, relative to the parent; its index.
    int Add(Collider& collider, btCollisionShape& shape, const btTransform& worldPose);
    // The last child takes the removed one's index (Bullet's order): the one that moved, if any.
    Collider* Remove(int index);
    btTransform ChildPose(int index) const;
    // True while the child's transform sits where it was taken in, on the same parent.
    bool StillHeld(int index) const;
    // Every child whose box in the parent's frame meets the sphere.
    template <typename Visit>
    void ForEachNear(const btVector3& center, float radius, Visit visit) const;
    template <typename Visit>
    void ForEachOnRay(const btVector3& from, const btVector3& to, Visit visit) const;

private:
    // Contacts are kept within a share of the smaller shape's size: the child's, as when it was a body of
    // its own, not the whole tooth's.
    class Shape : public btCompoundShape {
    public:
        btScalar getContactBreakingThreshold(btScalar share) const override;
        btScalar smallestChild = BT_LARGE_FLOAT;
    };
    struct Child {
        Collider* collider;
        const Transform* transform;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        // Its world pose, worked out when first asked for after the body was placed.
        mutable btTransform pose;
        mutable std::uint32_t posedAt;
    };
    template <typename Visit>
    struct Collect : btDbvt::ICollide {
        explicit Collect(Visit& v) : visit(v) {}
        void Process(const btDbvtNode* leaf) override { visit(leaf->dataAsInt); }
        Visit& visit;
    };

    const Transform* _parent;
    int _layer;
    bool _trigger;
    Vector3 _parentScale;
    Shape _shape;
    std::unique_ptr<btRigidBody> _body;
    std::vector<Child> _children;
    // Counts the body's placements, so that a child's pose is worked out once per placement.
    std::uint32_t _placement = 0;
    mutable btAlignedObjectArray<const btDbvtNode*> _stack;
};

template <typename Visit>
void CompoundBody::ForEachNear(const btVector3& center, float radius, Visit visit) const {
    const btDbvt* tree = _shape.getDynamicAabbTree();
    if (tree == nullptr || tree->m_root == nullptr) return;
    // A sphere's box is the same in any frame; a little wider, so that a child just touching it is not
    // lost to the rounding of the way into the parent's frame.
    const btVector3 local = _body->getWorldTransform().invXform(center);
    const btScalar slack = radius * btScalar(1e-3) + btScalar(1e-6);
    const btVector3 reach(radius + slack, radius + slack, radius + slack);
    const btDbvtVolume volume = btDbvtVolume::FromMM(local - reach, local + reach);
    Collect<Visit> collect(visit);
    tree->collideTVNoStackAlloc(tree->m_root, volume, _stack, collect);
}

template <typename Visit>
void CompoundBody::ForEachOnRay(const btVector3& from, const btVector3& to, Visit visit) const {
    const btDbvt* tree = _shape.getDynamicAabbTree();
    if (tree == nullptr || tree->m_root == nullptr) return;
    const btTransform& pose = _body->getWorldTransform();
    Collect<Visit> collect(visit);
    btDbvt::rayTest(tree->m_root, pose.invXform(from), pose.invXform(to), collect);
}
