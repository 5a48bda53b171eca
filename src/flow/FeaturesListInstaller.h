#pragma once

#include "game/FeaturesListConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

// Binds the feature flags for every component that asks for them.
struct FeaturesListInstaller : Asset, Installer {
    FeaturesListConfig* config = nullptr;

    MOLAR_FIELDS(FeaturesListInstaller, config)

    void InstallBindings(Container& container) override;
};
