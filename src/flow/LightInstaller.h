#pragma once

#include "flow/LightConfig.h"
#include "game/FeaturesListConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

// Binds one of two lighting records: the toned-down one when its feature flag is on.
struct LightInstaller : Asset, Installer {
    // Held directly rather than injected, so the choice does not depend on the installers' order.
    FeaturesListConfig* featureConfig = nullptr;
    LightConfig* config = nullptr;
    LightConfig* config_tonedDown = nullptr;

    MOLAR_FIELDS(LightInstaller, featureConfig, config, config_tonedDown)

    // The flag is read now, so a change applies at the next scene load.
    void InstallBindings(Container& container) override;
};
