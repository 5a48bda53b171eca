/*
 * Registers the configured upgrade record with the container; without one it logs an error and
 * leaves the type unbound.
 */
#include "economy/StudioUpgradesInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void StudioUpgradesInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("StudioUpgradesInstaller: no StudioUpgradesConfig set in config");
        return;
    }
    container.BindInstance<StudioUpgradesConfig>(config);
}
