#pragma once

#include "game/FeaturesListConfig.h"
#include "patient/StressConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

// Binds the one stress record every stress component reads: the harsher one under the "more_fail" flag.
struct StressInstaller : Asset, Installer {
    StressConfig* config = nullptr;
    StressConfig* config_highStress = nullptr;
    // Held directly rather than injected, so the choice does not depend on the installers' order.
    FeaturesListConfig* featuresConfig = nullptr;

    MOLAR_FIELDS(StressInstaller, config, config_highStress, featuresConfig)

    void InstallBindings(Container& container) override;
    // The record the flag chooses; the flag is read now, so a change applies at the next load.
    StressConfig* SelectConfig() const;
};
