#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The options button that turns vibration feedback on and off.
class ToggleHapticsButton : public Component {
public:
    static inline Event<bool> HapticsToggled{"ToggleHapticsButton.HapticsToggled"};
};
