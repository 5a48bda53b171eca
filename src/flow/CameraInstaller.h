#pragma once

#include "flow/CameraConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

// Binds the camera record for the camera rig and the tool's movement.
struct CameraInstaller : Asset, Installer {
    CameraConfig* config = nullptr;

    MOLAR_FIELDS(CameraInstaller, config)

    void InstallBindings(Container& container) override;
};
