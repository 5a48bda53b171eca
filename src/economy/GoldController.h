#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Keeps the player's gold and pays out each stage's reward.
class GoldController : public Component {
public:
    static inline Event<int> GoldAmountChanged{"GoldController.GoldAmountChanged"};
    static inline Event<int> GoldDoubled{"GoldController.GoldDoubled"};
    static inline Event<int> RequestFloatingLabel{"GoldController.RequestFloatingLabel"};
    static inline Event<int> StageGoldDefined{"GoldController.StageGoldDefined"};
    static inline Event<int, float> StudioUpgradeBonusEarned{"GoldController.StudioUpgradeBonusEarned"};
};
