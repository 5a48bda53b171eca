#pragma once

#include "platform/events/Event.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

// Keeps the bodies a rope-pulling tool may hook onto.
class RopeToolTargetController : public Component {
public:
    static inline Event<Rigidbody*> RegisterRopeToolTarget{"RopeToolTargetController.RegisterRopeToolTarget"};
};
