#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The options toggle that turns the sound effects on and off.
class SFXEnabledToggle : public Component {
public:
    static inline Event<> SfxToggled{"SFXEnabledToggle.SfxToggled"};
};
