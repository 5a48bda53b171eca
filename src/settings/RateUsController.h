#pragma once

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

struct FeaturesListConfig;

// The hook for a store-rating prompt after a claimed studio upgrade; the game asks for no rating yet.
class RateUsController : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;

private:
    void OnUpgradeClaimed() {}

    const FeaturesListConfig* _featuresConfig = nullptr;
    Subscription _subscription;
};
