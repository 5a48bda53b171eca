#pragma once

#include "platform/events/Event.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"

// Turns the device's hardware keys (back, escape) into game requests.
class PhysicalButtonController : public Component {
public:
    static inline Event<KeyCode> ButtonPressed{"PhysicalButtonController.ButtonPressed"};
};
