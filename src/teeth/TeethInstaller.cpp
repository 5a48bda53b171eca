/*
 * Makes the authored TeethConfig available for injection; without one it logs and binds nothing.
 */
#include "teeth/TeethInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void TeethInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("TeethInstaller: no TeethConfig set in config");
        return;
    }
    container.BindInstance<TeethConfig>(config);
}
