#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"
#include "settings/HapticFeedbackConfig.h"

// Binds the vibration patterns for the haptic feedback controller.
struct HapticFeedbackInstaller : Asset, Installer {
    HapticFeedbackConfig* config = nullptr;

    MOLAR_FIELDS(HapticFeedbackInstaller, config)

    void InstallBindings(Container& container) override;
};
