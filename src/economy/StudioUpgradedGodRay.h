#pragma once

#include "platform/scene/Component.h"

// The rays behind the upgrade window's picture: they turn slowly and breathe.
class StudioUpgradedGodRay : public Component {
public:
    static constexpr float rotationSpeed = 45;
    static constexpr float scaleFrequency = 8;
    static constexpr float scaleAmplitude = 0.1f;

    void Update() override;
};
