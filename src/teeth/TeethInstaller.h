#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"
#include "teeth/TeethConfig.h"

// Binds the teeth distortion limits and cleaning order for the teeth controller.
struct TeethInstaller : Asset, Installer {
    TeethConfig* config = nullptr;

    MOLAR_FIELDS(TeethInstaller, config)

    void InstallBindings(Container& container) override;
};
