#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The button that skips the current stage for watching a rewarded video.
class SkipLevelButton : public Component {
public:
    static inline Event<> SkipLevelPurchaseCompleted{"SkipLevelButton.SkipLevelPurchaseCompleted"};
    static inline Event<bool> SkipLevelPurchaseLocation{"SkipLevelButton.SkipLevelPurchaseLocation"};
    static inline Event<> SkipLevelPurchaseStarted{"SkipLevelButton.SkipLevelPurchaseStarted"};
    static inline Event<> SkipLevelRequested_start{"SkipLevelButton.SkipLevelRequested_start"};
    static inline Event<> SkipLevelRequested{"SkipLevelButton.SkipLevelRequested"};
};
