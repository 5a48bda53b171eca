/*
 * Hands the set of tool records to the container, or logs an error and binds nothing when none is
 * set.
 */
#include "tools/ToolsInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void ToolsInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("ToolsInstaller " + assetName + ": no config to bind");
        return;
    }
    container.BindInstance<ToolsSetConfig>(config);
}
