#pragma once

#include "platform/core/Routine.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Fetches, once a run, the publisher's switch that decides whether small video icons are drawn on the
// rewarded buttons, asking again a few times when the answer is not usable.
class ZorAdsManager : public Component {
public:
    static inline Event<> OnGetADIconSwitch{"ZorAdsManager.OnGetADIconSwitch"};

    static constexpr const char* switchName = "vlogo";
    static constexpr float retrySeconds = 3;

    static inline bool showADIcon = true;
    static inline int RequestTimes = 3;
    // Queries made so far in this run.
    static inline int CurRequsetTimes = 0;

    void Start() override;

    Routine GetADIcon();
};
