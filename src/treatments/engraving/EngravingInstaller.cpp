/*
 * Binds the config asset that the engraving components resolve on injection; with none set, it
 * logs an error and binds nothing.
 */
#include "treatments/engraving/EngravingInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void EngravingInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("EngravingInstaller: no EngravingConfig set in config");
        return;
    }
    container.BindInstance<EngravingConfig>(config);
}
