#pragma once

#include <memory>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

class Rigidbody;
class btGeneric6DofSpring2Constraint;

// A joint limit in degrees, as Unity's SoftJointLimit.
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;
};

// Makes a joint limit soft: a spring and damper instead of a hard stop, as Unity's SoftJointLimitSpring.
struct SoftJointLimitSpring {
    float spring = 0;
    float damper = 0;
};

// Holds the Rigidbody on its object to connectedBody (or to its place in the world) at the anchor, letting
// it twist about `axis` and swing about `swingAxis` and the axis across both within limits, as Unity's
// CharacterJoint. The connection is made at the first step where both bodies exist; the rest angle between
// the two bodies is taken from their poses then, and so is connectedAnchor while it is automatic.
class CharacterJoint : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Rigidbody* connectedBody = nullptr;
    // In the local space of this object.
    Vector3 anchor;
    // Where the anchor is held: in the local space of connectedBody, or in world space without one. While
    // automatic it is set, at connection, to wherever the anchor then is; an explicit one lets a joint pull
    // its bodies together from wherever they have moved by the time it connects.
    bool autoConfigureConnectedAnchor = true;
    Vector3 connectedAnchor;
    Vector3 axis = Vector3::right;
    Vector3 swingAxis = Vector3::up;
    SoftJointLimit lowTwistLimit{-20};
    SoftJointLimit highTwistLimit{70};
    SoftJointLimit swing1Limit{40};
    SoftJointLimit swing2Limit{40};
    SoftJointLimitSpring twistLimitSpring;
    SoftJointLimitSpring swingLimitSpring;
    bool enableCollision = false;

    bool connected() const { return _constraint != nullptr; }
    // Drops the connection so that the next step makes it again from the current poses and settings.
    void Reconnect();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    std::unique_ptr<btGeneric6DofSpring2Constraint> _constraint;
    Rigidbody* _connectedApplied = nullptr;
    int _worldIndex = -1;
};
