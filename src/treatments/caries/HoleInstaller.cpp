/*
 * Binds the assigned HoleConfig in the container, or logs an error and binds nothing when none is
 * set.
 */
#include "treatments/caries/HoleInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void HoleInstaller::InstallBindings(Container& container) {
    if (configControl == nullptr) {
        Log::Error("HoleInstaller: no HoleConfig set in configControl");
        return;
    }
    container.BindInstance<HoleConfig>(configControl);
}
