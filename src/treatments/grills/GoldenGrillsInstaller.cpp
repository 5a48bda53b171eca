/*
 * Hands the config asset to the container, from which GoldenGrills and its fragments resolve it;
 * without one nothing is bound.
 */
#include "treatments/grills/GoldenGrillsInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void GoldenGrillsInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("GoldenGrillsInstaller: no GoldenGrillsConfig set in config");
        return;
    }
    container.BindInstance<GoldenGrillsConfig>(config);
}
