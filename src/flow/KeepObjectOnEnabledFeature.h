#pragma once

#include "flow/FeatureToggledComponent.h"

// Despite its name, removes its object when the required feature is on, exactly as DestroyObjectOnFeature
// does: scenes were authored against that behaviour.
class KeepObjectOnEnabledFeature : public FeatureToggledComponent {
public:
    void Start() override;
};
