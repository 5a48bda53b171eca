#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The badge telling the player they can afford a new skin.
class SkinReadyToUnlockNotification : public Component {
public:
    static inline Event<bool> StudioUpgradeNotification{
        "SkinReadyToUnlockNotification.StudioUpgradeNotification"};
};
