/*
 * Binds the emoji config for injection, or logs an error and binds nothing when none is set.
 */
#include "patient/EmojisInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void EmojisInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("EmojisInstaller " + assetName + ": no EmojisConfig; nothing bound");
        return;
    }
    container.BindInstance<EmojisConfig>(config);
}
