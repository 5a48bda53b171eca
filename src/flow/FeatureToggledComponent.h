#pragma once

#include <string>

#include "game/FeaturesListConfig.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"

// The shared part of the components that remove their object depending on one feature flag: the flag's
// id, authored on the object, and the injected flag list. They act once, before their first frame.
class FeatureToggledComponent : public Component {
public:
    std::string requiredFeature;

    void Inject(Container& container) override { _config = container.Resolve<FeaturesListConfig>(); }

protected:
    // No flag list bound reads as every flag off.
    bool featureEnabled() const { return _config != nullptr && _config->IsFeatureEnabled(requiredFeature); }

    FeaturesListConfig* _config = nullptr;
};
