#pragma once

#include "patient/FacesConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

// Binds the faces' movement limits for the face movers.
struct FacesInstaller : Asset, Installer {
    FacesConfig* config = nullptr;

    MOLAR_FIELDS(FacesInstaller, config)

    void InstallBindings(Container& container) override;
};
