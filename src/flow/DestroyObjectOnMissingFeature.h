#pragma once

#include "flow/FeatureToggledComponent.h"

// Removes its object when the required feature is off.
class DestroyObjectOnMissingFeature : public FeatureToggledComponent {
public:
    void Start() override;
};
