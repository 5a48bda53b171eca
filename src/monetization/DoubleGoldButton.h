#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The button that doubles a stage's gold for watching a rewarded video.
class DoubleGoldButton : public Component {
public:
    static inline Event<bool> DoubleGoldPurchaseLocation{"DoubleGoldButton.DoubleGoldPurchaseLocation"};
    static inline Event<> DoubleGoldPurchaseStarted{"DoubleGoldButton.DoubleGoldPurchaseStarted"};
    static inline Event<> MultiplyGoldRequested{"DoubleGoldButton.MultiplyGoldRequested"};
};
