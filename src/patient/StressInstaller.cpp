/*
 * Chooses one stress record while bindings are installed and binds it; a missing choice is logged,
 * not replaced by the other record.
 */
#include "patient/StressInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void StressInstaller::InstallBindings(Container& container) {
    StressConfig* chosen = SelectConfig();
    if (chosen == nullptr) {
        Log::Error("StressInstaller " + assetName + ": the chosen StressConfig is missing; nothing bound");
        return;
    }
    container.BindInstance<StressConfig>(chosen);
}

StressConfig* StressInstaller::SelectConfig() const {
    // A missing feature list counts as the flag being off.
    const bool moreFail = featuresConfig != nullptr && featuresConfig->IsFeatureEnabled("more_fail");
    return moreFail ? config_highStress : config;
}
