#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Talks to the advertising network and switches the ad icons on buttons.
class ZorAdsManager : public Component {
public:
    static inline Event<> OnGetADIconSwitch{"ZorAdsManager.OnGetADIconSwitch"};
};
