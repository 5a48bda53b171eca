#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The water left in the mouth, sucked out by the suction tool.
class Water : public Component {
public:
    static inline Event<> Removed{"Water.Removed"};
};
