/*
 * Hands the set GoldConfig to the container; a null one is logged and never bound.
 */
#include "economy/GoldInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void GoldInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("GoldInstaller: no GoldConfig set in config");
        return;
    }
    container.BindInstance<GoldConfig>(config);
}
