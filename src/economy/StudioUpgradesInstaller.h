#pragma once

#include "economy/StudioUpgradesConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

// Binds the studio's upgrade list for the upgrades controller.
struct StudioUpgradesInstaller : Asset, Installer {
    StudioUpgradesConfig* config = nullptr;

    MOLAR_FIELDS(StudioUpgradesInstaller, config)

    void InstallBindings(Container& container) override;
};
