#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"
#include "settings/SFXConfig.h"

// Binds the sound effects for the SFX controller.
struct SFXInstaller : Asset, Installer {
    SFXConfig* config = nullptr;

    MOLAR_FIELDS(SFXInstaller, config)

    void InstallBindings(Container& container) override;
};
