#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A dentist's tool in the hand, working while it touches what it treats.
class Tool : public Component {
public:
    static inline Event<bool> Working{"Tool.Working"};
};
