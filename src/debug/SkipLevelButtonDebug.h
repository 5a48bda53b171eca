#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A testers' button that skips the current stage without an advert.
class SkipLevelButtonDebug : public Component {
public:
    static inline Event<> SkipLevelPurchaseCompleted{"SkipLevelButtonDebug.SkipLevelPurchaseCompleted"};
    static inline Event<bool> SkipLevelPurchaseLocation{"SkipLevelButtonDebug.SkipLevelPurchaseLocation"};
    static inline Event<> SkipLevelPurchaseStarted{"SkipLevelButtonDebug.SkipLevelPurchaseStarted"};
    static inline Event<> SkipLevelRequested{"SkipLevelButtonDebug.SkipLevelRequested"};
};
