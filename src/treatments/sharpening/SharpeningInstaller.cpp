/*
 * Binds the configured asset in the container, from which the carving components resolve it;
 * without one it logs and binds nothing.
 */
#include "treatments/sharpening/SharpeningInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void SharpeningInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("SharpeningInstaller: no SharpeningConfig set in config");
        return;
    }
    container.BindInstance<SharpeningConfig>(config);
}
