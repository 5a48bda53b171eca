/*
 * Puts the haptic config into the container under its own type; without one it logs an error and
 * binds nothing.
 */
#include "settings/HapticFeedbackInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void HapticFeedbackInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("HapticFeedbackInstaller: no HapticFeedbackConfig set in config");
        return;
    }
    container.BindInstance<HapticFeedbackConfig>(config);
}
