#pragma once

#include "economy/StudioUpgrade.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Tracks the studio's level and grants its upgrades as the player advances.
class StudioUpgradesController : public Component {
public:
    static inline Event<int, int> ProgressChanged{"StudioUpgradesController.ProgressChanged"};
    static inline Event<> RequestProgressHide{"StudioUpgradesController.RequestProgressHide"};
    static inline Event<int> StudioLevelChanged{"StudioUpgradesController.StudioLevelChanged"};
    static inline Event<const StudioUpgrade&, bool> StudioUpgraded{"StudioUpgradesController.StudioUpgraded"};
    static inline Event<const StudioUpgrade&> UpgradeDoubled{"StudioUpgradesController.UpgradeDoubled"};
};
