#pragma once

#include "monetization/AdsConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

// Binds the ad parameters for the stage-level ad hook.
struct AdsInstaller : Asset, Installer {
    AdsConfig* config = nullptr;

    MOLAR_FIELDS(AdsInstaller, config)

    void InstallBindings(Container& container) override;
};
