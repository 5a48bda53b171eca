#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

// The fill of the studio's progress bar, as wide as the share of the next upgrade's cost collected; the
// whole progress widget goes once no upgrade is left.
class StudioUpgradeProgressBarController : public Component {
public:
    static constexpr float minWidth = 80;
    static constexpr float maxWidth = 475;
    static constexpr float height = 76;

    void Awake() override;

private:
    std::vector<Subscription> _subscriptions;
};
