#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"
#include "settings/MusicConfig.h"

// Binds the theme for the music controller.
struct MusicInstaller : Asset, Installer {
    MusicConfig* config = nullptr;

    MOLAR_FIELDS(MusicInstaller, config)

    void InstallBindings(Container& container) override;
};
