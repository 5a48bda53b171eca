#pragma once

#include "economy/SkinType.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The shop's button that buys a random locked skin of one kind.
class UnlockSkinButton : public Component {
public:
    static inline Event<SkinType> UnlockRandomSkinRequested{"UnlockSkinButton.UnlockRandomSkinRequested"};
};
