/*
 * Binds the config asset that DestructionFragment resolves on injection; with none set, it logs an
 * error and binds nothing.
 */
#include "treatments/destruction/DestructionInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void DestructionInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("DestructionInstaller: no DestructionConfig set in config");
        return;
    }
    container.BindInstance<DestructionConfig>(config);
}
