/*
 * Picks one of two skins records by a feature flag and binds it for injection, or binds nothing
 * when the choice ends up null.
 */
#include "economy/SkinsInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void SkinsInstaller::InstallBindings(Container& container) {
    // Without a features record the feature counts as off, which selects _config.
    const bool bling = _featuresConfig != nullptr && _featuresConfig->IsFeatureEnabled(blingFeature);
    SkinsConfig* chosen = bling ? _configMoreBling : _config;
    if (chosen == nullptr && bling) {
        Log::Error(
            "SkinsInstaller: \"bling_reflections\" is on but no _configMoreBling is set; using _config");
        chosen = _config;
    }
    if (chosen == nullptr) {
        Log::Error("SkinsInstaller: no SkinsConfig set in _config");
        return;
    }
    container.BindInstance<SkinsConfig>(chosen);
}
