/*
 * Hands the braces record to the container, or logs an error and binds nothing when none is set.
 */
#include "treatments/braces/BracesInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void BracesInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("BracesInstaller: no BracesConfig set in config");
        return;
    }
    container.BindInstance<BracesConfig>(config);
}
