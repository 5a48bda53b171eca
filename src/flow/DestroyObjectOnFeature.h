#pragma once

#include "flow/FeatureToggledComponent.h"

// Removes its object when the required feature is on.
class DestroyObjectOnFeature : public FeatureToggledComponent {
public:
    void Start() override;
};
