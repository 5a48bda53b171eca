/*
 * Makes the assigned DeadToothConfig resolvable from the container; with none set it logs an error
 * and leaves the container untouched.
 */
#include "treatments/deadtooth/DeadToothInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void DeadToothInstaller::InstallBindings(Container& container) {
    if (configControl == nullptr) {
        Log::Error("DeadToothInstaller: no DeadToothConfig set in configControl");
        return;
    }
    container.BindInstance<DeadToothConfig>(configControl);
}
