#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The window that presents a new studio upgrade and offers to double its reward.
class StudioUpgradedWindow : public Component {
public:
    static inline Event<> DoubleRewardRequested{"StudioUpgradedWindow.DoubleRewardRequested"};
    static inline Event<> StudioUpgradePurchaseCompleted{
        "StudioUpgradedWindow.StudioUpgradePurchaseCompleted"};
    static inline Event<bool> StudioUpgradePurchaseLocation{
        "StudioUpgradedWindow.StudioUpgradePurchaseLocation"};
    static inline Event<> StudioUpgradePurchaseStarted{"StudioUpgradedWindow.StudioUpgradePurchaseStarted"};
    static inline Event<> UpgradeClaimed{"StudioUpgradedWindow.UpgradeClaimed"};
    static inline Event<> UpgradeDisplayed{"StudioUpgradedWindow.UpgradeDisplayed"};
};
