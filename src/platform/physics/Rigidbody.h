#pragma once

#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"

class Collider;
class btRigidBody;

// A body the physics world moves: by gravity and forces, unless kinematic, when only its owner moves it.
// Its shape is the first collider on its own object; colliders on its children belong to it for triggers
// and queries but follow their transforms instead of adding to its mass.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Read at every step, so they may change at any time.
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Ignored on a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // A kinematic body gets there during the next step (pushing what is in the way); a dynamic one is
    // moved there at once.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // The pose of the transform that the body is at.
    Vector3 position() const;
    Quaternion rotation() const;

    void Sleep();
    void WakeUp();
    // A kinematic body sleeps from the first step in which it was not moved.
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class CharacterJoint;

    std::unique_ptr<btRigidBody> _body;
    Collider* _primary = nullptr;
    // Its collider while a compound of its parent's carries it; the body itself then has no shape.
    Collider* _carried = nullptr;
    Vector3 _offset;  // the body's centre from the transform's origin, in the transform's axes
    Vector3 _pendingVelocity;
    Vector3 _pendingAngularVelocity;
    Vector3 _movePosition;
    Quaternion _moveRotation;
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    bool _kinematicApplied = false;
    bool _gravityApplied = true;
    float _massApplied = 1;
    bool _removing = false;
    // Bullet's pose lags the transform: a shapeless kinematic body is placed only when it is asked for.
    bool _poseBehind = false;
    int _worldIndex = -1;
};
