#pragma once

#include "patient/EmojisConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

// Binds the emoji record the controller and both bubbles read.
struct EmojisInstaller : Asset, Installer {
    EmojisConfig* config = nullptr;

    MOLAR_FIELDS(EmojisInstaller, config)

    void InstallBindings(Container& container) override;
};
