/*
 * Registers the joint with the physics world while it is enabled, and leaves making the constraint
 * to the world.
 */
#include "platform/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
    // The world may already be gone at shutdown, and a negative index means there is nothing to
    // remove.
    if (_worldIndex >= 0 && PhysicsWorld::existing() != nullptr) PhysicsWorld::existing()->RemoveJoint(*this);
}

void CharacterJoint::OnEnable() {
    PhysicsWorld::Get().AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::existing()) world->RemoveJoint(*this);
}

void CharacterJoint::Reconnect() {
    if (PhysicsWorld* world = PhysicsWorld::existing()) world->DropConstraint(*this);
}
