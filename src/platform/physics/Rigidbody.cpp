/*
 * Gives game code a handle on one Bullet body. Enabling and disabling register it with the physics
 * world, and the calls in between read or change that body. Without a Bullet body, velocities come
 * from the pending fields and the pose from the transform. Changes to a dynamic body go straight
 * into Bullet and wake it, while move targets are only recorded here.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CompoundBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Asks for the existing world, since a body torn down after the world has nothing to leave.
    if (_body != nullptr && PhysicsWorld::existing() != nullptr) PhysicsWorld::existing()->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::existing()) world->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::existing()) world->ForgetBody(*this);
}

Vector3 Rigidbody::velocity() const {
    return _body != nullptr ? PhysicsWorld::FromBullet(_body->getLinearVelocity()) : _pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Stored before the early return, so a velocity set while there is no body is kept and
    // velocity() gives it back.
    _pendingVelocity = velocity;
    if (_body == nullptr || isKinematic) return;
    _body->setLinearVelocity(PhysicsWorld::ToBullet(velocity));
    PhysicsWorld::Get().Wake(*_body);
}

Vector3 Rigidbody::angularVelocity() const {
    return _body != nullptr ? PhysicsWorld::FromBullet(_body->getAngularVelocity()) : _pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    _pendingAngularVelocity = angularVelocity;
    if (_body == nullptr || isKinematic) return;
    _body->setAngularVelocity(PhysicsWorld::ToBullet(angularVelocity));
    PhysicsWorld::Get().Wake(*_body);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Unlike a velocity, a force has no pending copy: without a body it is dropped.
    if (_body == nullptr || isKinematic) return;
    const btVector3 f = PhysicsWorld::ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            _body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it: 3 on a mass of 2 becomes a
            // force of 6, which accelerates by 3 again.
            _body->applyCentralForce(f * Mathf::Max(mass, 1e-7f));
            break;
        case ForceMode::Impulse:
            _body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            _body->setLinearVelocity(_body->getLinearVelocity() + f);
            break;
    }
    // Bullet does not integrate a sleeping body, and a new force or velocity does not wake it by
    // itself.
    PhysicsWorld::Get().Wake(*_body);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (_body == nullptr || isKinematic) return;
    const btVector3 t = PhysicsWorld::ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            _body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Skips the inertia tensor by adding one fixed step's worth of spin at once: 10 over a
            // step of 0.02 s adds 0.2 rad/s.
            _body->setAngularVelocity(_body->getAngularVelocity() + t * Time::fixedDeltaTime());
            break;
        case ForceMode::Impulse:
            _body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            _body->setAngularVelocity(_body->getAngularVelocity() + t);
            break;
    }
    PhysicsWorld::Get().Wake(*_body);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // A later call replaces the target; the flag tells a target at the origin from none.
    _movePosition = position;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    _moveRotation = rotation.normalized();
    _hasMoveRotation = true;
}

Vector3 Rigidbody::position() const {
    if (_body == nullptr || _poseBehind) return transform().position();
    const btTransform& pose = _body->getWorldTransform();
    // Bullet's origin is the body's centre, so the offset is turned into world axes and taken off.
    // With offset (0,1,0), a quarter turn about z and the centre at (5,1,0), the turned offset is
    // (-1,0,0) and the result (6,1,0).
    return PhysicsWorld::FromBullet(pose.getOrigin()) -
           PhysicsWorld::FromBullet(pose.getRotation()) * _offset;
}

Quaternion Rigidbody::rotation() const {
    if (_body == nullptr || _poseBehind) return transform().rotation();
    return PhysicsWorld::FromBullet(_body->getWorldTransform().getRotation());
}

void Rigidbody::Sleep() {
    if (_body == nullptr || isKinematic) return;
    // Cleared first, so that the body does not resume its old motion when woken.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_body != nullptr) PhysicsWorld::Get().Wake(*_body);
}

bool Rigidbody::IsSleeping() const {
    // A carried one moves, and rests, with its compound.
    const btRigidBody* body = _carried != nullptr ? &_carried->_compound->body() : _body.get();
    return body != nullptr && body->getActivationState() == ISLAND_SLEEPING;
}
