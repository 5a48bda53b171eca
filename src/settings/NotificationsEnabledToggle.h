#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The options toggle that allows or stops the game's notifications.
class NotificationsEnabledToggle : public Component {
public:
    static inline Event<bool> NotificationsToggled{"NotificationsEnabledToggle.NotificationsToggled"};
};
