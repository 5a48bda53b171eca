#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"
#include "tools/ToolsSetConfig.h"

// Binds the tools' parameter records for the tools controller and whoever else resolves them.
struct ToolsInstaller : Asset, Installer {
    ToolsSetConfig* config = nullptr;

    MOLAR_FIELDS(ToolsInstaller, config)

    void InstallBindings(Container& container) override;
};
