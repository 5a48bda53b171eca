#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ShapedBroadphase.h"

class CharacterJoint;
class Collider;
class CompoundBody;
class Transform;
class Component;
class Rigidbody;

// The Bullet world behind Physics and the physics components: it owns the Bullet objects' lifetimes in
// the world, follows transforms, steps, and turns overlaps into trigger callbacks. Created when the first
// physics component is enabled.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Get();
    static PhysicsWorld* existing() { return _instance; }
    // Drops the world when nothing is left in it.
    static void ResetIfEmpty();

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // After a size, centre or trigger change: the Bullet side is rebuilt, overlaps carry on.
    void RefreshCollider(Collider& collider);
    // A collider put under another parent leaves the compound of the one it had at once: that parent may
    // be destroyed before the coming step would have noticed.
    void Reparent(Collider& collider);
    // After a size change that the shape can take in place.
    void ResizeCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void ForgetBody(Rigidbody& body);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);
    void DropConstraint(CharacterJoint& joint);

    void Step(float step);
    void SyncTransforms();
    // Whatever is not a dynamic body rests, away from Bullet's per-step bounds and kinematic bookkeeping,
    // unless it was woken for the coming step: when it moved, changed or came into the world.
    void Wake(btCollisionObject& object);
    // After the layer matrix changed: every object re-enters with its new filter.
    void RefreshFilters();

    btDiscreteDynamicsWorld& dynamics() { return *_world; }
    const std::vector<Collider*>& colliders() const { return _colliders; }
    int colliderCount() const { return static_cast<int>(_colliders.size()); }

    static btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
    static btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    static Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    static Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
    // Where the collider's shape sits by its transform now, its centre scaled by `scale`.
    static btTransform CenterPose(const Collider& collider, const Vector3& scale);

private:
    struct Pair {
        std::uint64_t key;  // the two serials, lower first
        Collider* a;
        Collider* b;
    };
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Pair pair;
    };

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    // A kinematic body's own collider, held still under a parent, goes into that parent's compound when
    // the body has no shape yet.
    static bool Carries(const Rigidbody& body, const Collider& collider);
    void Carry(Collider& collider, Rigidbody& body, int layer, const btTransform& pose);
    void Uncarry(Collider& collider);
    // Out of its compound for good, into a body of its own.
    void Release(Collider& collider);
    CompoundBody& CompoundFor(const Transform& parent, int layer, bool trigger);
    void DropCompound(CompoundBody& compound);
    // No longer found for new colliders; it goes when its last one leaves.
    void RetireCompound(CompoundBody& compound);
    void PlaceCompound(CompoundBody& compound);
    void SyncCompounds();
    void AddObject(btCollisionObject& object, int layer, bool hasShape);
    void RemoveObject(btCollisionObject& object);
    void ApplyBodyMode(Rigidbody& body);
    void Enter(Rigidbody& body);
    // A dynamic body without a shape or a joint (a fragment falling away) touches nothing and nothing
    // holds it: it is kept out of Bullet's islands and solver and stepped on its own, as Bullet would.
    static bool IsLoose(const Rigidbody& body);
    void StepLooseBodies(float step);
    static void StepLoose(btRigidBody& body, float step);
    static void ApplyMass(Rigidbody& body);
    // Pushes the body's settings and pose into Bullet, and its drag for a step of dragStep seconds.
    void SyncBody(Rigidbody& body, float dragStep);
    void MoveBody(Rigidbody& body);
    // Puts a body that was left behind its transform where the transform is.
    static void CatchUp(Rigidbody& body);
    void SyncAll(float dragStep);
    void SyncCollider(Collider& collider);
    void ConnectJoints();
    void RestUnmoved();
    // True when a joint holds the body.
    bool WakeJoined(const btRigidBody& moved);
    // Each body's user index counts the joints that hold it.
    static void CountJoint(btTypedConstraint& constraint, int change);
    void WriteBackBodies();
    void ForgetTriggerContacts();
    void FindTriggerPairs();
    void DispatchTriggers();
    bool HasPair(std::uint64_t key) const;
    static void Deliver(Kind kind, Collider& self, Collider& other);
    static Rigidbody* FindBody(const Collider& collider);
    // A point given in the space of a body's transform, in the frame Bullet moves the body by.
    static Vector3 BodyPoint(const Rigidbody& rigidbody, const Vector3& local);

    static inline PhysicsWorld* _instance = nullptr;

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<ShapedBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    btEmptyShape _emptyShape;

    struct CompoundKey {
        const Transform* parent;
        int layer;
        bool trigger;
        bool operator==(const CompoundKey&) const = default;
    };
    struct CompoundKeyHash {
        size_t operator()(const CompoundKey& key) const {
            return std::hash<const void*>()(key.parent) ^ (static_cast<size_t>(key.layer) << 1) ^
                   static_cast<size_t>(key.trigger);
        }
    };

    std::vector<Collider*> _colliders;
    std::vector<std::unique_ptr<CompoundBody>> _compounds;
    std::unordered_map<CompoundKey, CompoundBody*, CompoundKeyHash> _compoundsByKey;
    std::vector<CompoundBody*> _rescaled;
    std::vector<Rigidbody*> _bodies;
    std::vector<CharacterJoint*> _joints;
    std::vector<Pair> _pairs;  // overlapping now, sorted by key
    std::vector<Pair> _found;
    std::vector<Event> _events;
    // The objects that are not dynamic bodies and are awake; each one's user index 2 is the step it was
    // last woken for, and its user index 3 is 1 while it is on this list.
    std::vector<btCollisionObject*> _awake;
    std::uint32_t _stepSerial = 0;
    std::uint32_t _nextSerial = 0;
    Vector3 _gravityApplied;
    float _step = 0.02f;
};
