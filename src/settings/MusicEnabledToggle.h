#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The options toggle that turns the music on and off.
class MusicEnabledToggle : public Component {
public:
    static inline Event<> MusicToggle{"MusicEnabledToggle.MusicToggle"};
};
