#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

struct AdsConfig;
struct FeaturesListConfig;

// Notes, for the length of a stage, whether it was skipped. It asks for no ad itself: the interstitials
// between stages are the continue button's and the one inside a stage is the finished task's, so the
// "no_mid_interstitial" feature has nothing here to switch off.
class AdsController : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;

    bool usedSkipTage() const { return _usedSkipTage; }

private:
    AdsConfig* _config = nullptr;
    FeaturesListConfig* _featuresConfig = nullptr;
    bool _usedSkipTage = false;
    std::vector<Subscription> _subscriptions;
};
