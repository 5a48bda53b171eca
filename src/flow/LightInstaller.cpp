/*
 * Chooses a lighting record by feature flag and binds it under one type, so whoever resolves
 * LightConfig need not know which it got.
 */
#include "flow/LightInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void LightInstaller::InstallBindings(Container& container) {
    // No flag list counts as the flag being off.
    const bool tonedDown =
        featureConfig != nullptr && featureConfig->IsFeatureEnabled("toned_down_lightning");
    LightConfig* chosen = tonedDown ? config_tonedDown : config;
    // There is no fallback to the other record: a missing choice binds nothing.
    if (chosen == nullptr) {
        Log::Error("LightInstaller " + assetName + ": no " + (tonedDown ? "config_tonedDown" : "config") +
                   " to bind");
        return;
    }
    container.BindInstance<LightConfig>(chosen);
}
