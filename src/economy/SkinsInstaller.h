#pragma once

#include "economy/SkinsConfig.h"
#include "game/FeaturesListConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

// Binds the skins record: the shinier one when the feature "bling_reflections" is on.
struct SkinsInstaller : Asset, Installer {
    static constexpr const char* blingFeature = "bling_reflections";

    SkinsConfig* _config = nullptr;
    SkinsConfig* _configMoreBling = nullptr;
    // Held directly rather than injected, so the choice does not depend on the installers' order.
    FeaturesListConfig* _featuresConfig = nullptr;

    MOLAR_FIELDS(SkinsInstaller, _config, _configMoreBling, _featuresConfig)

    void InstallBindings(Container& container) override;
};
