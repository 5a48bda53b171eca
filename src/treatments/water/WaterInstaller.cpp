/*
 * Makes the configured WaterConfig resolvable through the container, or logs an error and binds
 * nothing.
 */
#include "treatments/water/WaterInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void WaterInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("WaterInstaller: no WaterConfig set in config");
        return;
    }
    container.BindInstance<WaterConfig>(config);
}
