/*
 * Hands the authored ad parameters to the container as a ready instance, or logs an error and
 * binds nothing when none is set.
 */
#include "monetization/AdsInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void AdsInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("AdsInstaller: no AdsConfig set in config");
        return;
    }
    container.BindInstance<AdsConfig>(config);
}
