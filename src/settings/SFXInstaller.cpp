/*
 * Binds the authored config as a ready instance; with none set, nothing is bound.
 */
#include "settings/SFXInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void SFXInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("SFXInstaller: no SFXConfig set in config");
        return;
    }
    container.BindInstance<SFXConfig>(config);
}
