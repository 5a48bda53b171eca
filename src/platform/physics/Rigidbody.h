#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

// A body the physics world moves: by gravity and forces, unless kinematic, when only its owner moves it.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    Vector3 velocity;
    Vector3 angularVelocity;
};
