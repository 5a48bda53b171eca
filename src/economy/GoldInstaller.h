#pragma once

#include "economy/GoldConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

// Binds the gold parameters for the gold controller and its labels.
struct GoldInstaller : Asset, Installer {
    GoldConfig* config = nullptr;

    MOLAR_FIELDS(GoldInstaller, config)

    void InstallBindings(Container& container) override;
};
